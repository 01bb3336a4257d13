#pragma once
// The screen's look as plain pieces for a renderer: the UI graphics in draw order become flat
// quads, texts and scratch layers, with every UI-specific look already applied (a button's tint and
// its round face, an image's fill and aspect, a turned element's turn about its pivot; scratch
// layers stay upright). Screen pixels, origin top-left.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace engine {

class ScratchLayer;
struct Sprite;
class World;

struct ScreenQuad {
    glm::vec3 origin{0.0f};        // top-left corner
    glm::vec3 right{1.0f, 0, 0};   // full width
    glm::vec3 down{0, 1.0f, 0};    // full height
    glm::vec2 uv0{0.0f}, uv1{1.0f};
    glm::vec4 colour{1.0f};          // top edge
    glm::vec4 colour_bottom{-1.0f};  // negative: same as colour
    glm::vec2 size{1.0f};            // pixels, for the corner radius
    float radius = 0.0f;
    float radial_fill = -1.0f;       // 0..1 clockwise from the top of the frame; negative: off
    // Per-corner texture coordinates (top-left, top-right, bottom-right, bottom-left) instead of uv0/uv1.
    glm::vec2 corner_uv[4] = {};
    bool use_corner_uv = false;
    const Sprite* sprite = nullptr;  // null: plain colour
};

enum class ScreenTextAlign { Left, Center, Right };
enum class ScreenTextVerticalAlign { Top, Middle, Bottom };

struct ScreenText {
    std::string_view text;  // valid during the call that hands it over
    float pixel_size = 32.0f;
    bool bold = false;
    ScreenTextAlign align = ScreenTextAlign::Left;
    ScreenTextVerticalAlign vertical_align = ScreenTextVerticalAlign::Top;
    glm::vec2 min{0.0f}, box{0.0f};
    // The directions of the box's x and y on screen; `min` is then the box's upper-left corner as
    // turned. Upright: (1, 0) and (0, 1).
    glm::vec2 right{1.0f, 0.0f}, down{0.0f, 1.0f};
    glm::vec4 colour{1.0f};
};

// What the pieces are handed to, in draw order (later on top).
class ScreenDrawSink {
public:
    virtual ~ScreenDrawSink() = default;
    // The sprite's size in pixels; false when it cannot be drawn (then it is skipped).
    virtual bool sprite_size(const Sprite& sprite, glm::ivec2& size) = 0;
    virtual void quad(const ScreenQuad& q) = 0;
    virtual void text(const ScreenText& t) = 0;
    virtual void scratch_layer(const ScratchLayer& layer, const Rect& rect, glm::vec4 colour) = 0;
};

// Every enabled graphic on the screen canvases, bottom first.
void draw_ui_graphics(World& world, ScreenDrawSink& sink);

}  // namespace engine
