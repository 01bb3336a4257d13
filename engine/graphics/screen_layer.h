#pragma once
// What is drawn over the 3D scene, as plain pieces for a renderer that knows nothing of what made
// them. A module that shows something on the screen (the UI's canvases, the test ads) adds a screen
// layer to the world's ScreenLayers: a function that hands its pieces to a sink in draw order
// (later on top). The renderer draws the layers after the 3D scene, lowest order first, each one
// finished before the next begins. Screen pixels, origin top-left.
//
//     layer_ = world.service<ScreenLayers>().add(order, [this](ScreenDrawSink& sink) { ... });
//     ...
//     if (auto* layers = world.find_service<ScreenLayers>()) layers->remove(layer_);
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"

namespace engine {

struct ScratchMask;
struct Sprite;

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

// A picture shown through a cover mask (an erasable layer): upright, its alpha multiplied by the
// mask. Drawn straight after what came before it, so the cleared parts show what lies below.
struct ScreenMaskedQuad {
    const Sprite* surface = nullptr;    // null: nothing to draw
    std::shared_ptr<ScratchMask> mask;  // the renderer keeps a copy per mask, dropped once it is freed
    glm::vec2 min{0.0f}, size{0.0f};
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
    virtual void masked_quad(const ScreenMaskedQuad& m) = 0;
};

class ScreenLayers : public Service {
public:
    using Layer = std::function<void(ScreenDrawSink& sink)>;
    struct Entry {
        int id;
        int order;
        Layer draw;
    };

    // Layers of a higher order are drawn over those of a lower one; equal orders in the order added.
    // Returns the id to remove it by.
    int add(int order, Layer layer);
    void remove(int id);

    // Bottom first.
    const std::vector<Entry>& in_order() const { return layers_; }

private:
    std::vector<Entry> layers_;
    int next_id_ = 1;
};

}  // namespace engine
