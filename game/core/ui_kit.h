#pragma once
// Building blocks of the game's screens (start-up, menu, settings, popups, rating, HUD, lesson and
// lunch panels): sprites made of pixels, rounded faces, labels, buttons and panels, in the colours of
// game/core/palette.h. Sizes are canvas units of a 1280x720 canvas.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/sprite.h"
#include "engine/core/world.h"
#include "engine/ui/screen_tree.h"
#include "game/core/palette.h"

namespace engine {
class Accessible;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game::ui_kit {

// A sprite of `w` x `h` RGBA8 pixels, top row first.
engine::SpriteRef pixel_sprite(int w, int h, std::vector<std::uint8_t> rgba);

// How far the centre of pixel (x, y) lies outside the inner rectangle whose corners are the centres
// of a `w` x `h` rounded rectangle's corner arcs (0 inside it). Inside the shape while below `radius`.
float corner_distance(int w, int h, float radius, int x, int y);

// A rounded rectangle of `w` x `h` pixels with a soft edge; white is tinted by the image colour.
// The radius is at most half the shorter side.
engine::SpriteRef rounded_sprite(int w, int h, float radius, glm::vec4 fill = colour::white);

// A rounded face like rounded_sprite, of one colour, whose rim (the outer `rim` pixels) is that
// colour times `rim_shade`: the answer buttons' look.
engine::SpriteRef rimmed_sprite(int w, int h, float radius, float rim, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                float rim_shade);

// One translucent dark pixel for a backdrop that dims what lies below; its image colour stays white.
engine::SpriteRef dim_sprite();

// A root object "name" with a Canvas (1280x720 reference) that keeps all of it on screen.
engine::GameObject* create_screen_canvas(engine::World& world, std::string name, int sort_order);

// A child stretched over its whole parent with an opaque colour (it also keeps taps off what lies below).
engine::Image* add_panel(engine::World& world, std::string name, engine::GameObject* parent, glm::vec4 colour);

engine::Image* add_image(engine::World& world, std::string name, engine::GameObject* parent, glm::vec2 size,
                         glm::vec2 position, glm::vec4 colour);

engine::Text* add_text(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                       glm::vec2 size, glm::vec2 position, float font_size, glm::vec4 colour = colour::ink,
                       bool bold = true);

// A child placed between two anchors of its parent, with no size of its own.
engine::GameObject* add_stretched(engine::World& world, const std::string& name, engine::GameObject* parent,
                                  glm::vec2 anchor_min, glm::vec2 anchor_max);

// An image or a label on an object that is already laid out (a stretched child, a panel's root).
// A label is bold unless told otherwise and never takes taps; an image takes them when asked.
engine::Image* put_image(engine::GameObject& object, engine::SpriteRef sprite, glm::vec4 colour,
                         bool takes_taps = true);
engine::Text* put_text(engine::GameObject& object, std::string text, float font_size, glm::vec4 colour = colour::ink,
                       bool bold = true);

// Tells the screen tree what `object` means to the game: its role and a tag ("answer", "operand" ...).
engine::Accessible* mark(engine::GameObject& object, engine::ScreenRole role, std::string tag);

// Makes `face` a button that tints it when pressed and calls `on_click` (when set) on a click.
engine::Button* make_button(engine::Image* face, std::function<void()> on_click);

// A rounded button with a white bold label as child 0 (named "Label"); a label size of 0 is chosen
// from the button's height.
engine::Button* add_button(engine::World& world, std::string name, engine::GameObject* parent, std::string label,
                           glm::vec2 size, glm::vec2 position, glm::vec4 colour, std::function<void()> on_click,
                           float label_size = 0.0f);

// Puts a picture (an emoji) beside a button's word, so that a child who cannot read knows it: a Text
// child "Picture" after the label (the label stays the first text, as the button's name). On a wide
// button the picture sits at the left and the label moves right into what is left; on a squarish one
// (or when asked) the picture sits above and the label below. The label's font shrinks to fit when
// it must.
enum class PictureSide { Auto, Left, Above };
engine::Text* add_picture(engine::World& world, engine::GameObject& button, std::string picture,
                          PictureSide side = PictureSide::Auto);

// add_button, then add_picture.
engine::Button* add_picture_button(engine::World& world, std::string name, engine::GameObject* parent,
                                   std::string label, std::string picture, glm::vec2 size, glm::vec2 position,
                                   glm::vec4 colour, std::function<void()> on_click, float label_size = 0.0f);

// Pictures for the buttons' words, in one place so the same word shows the same picture everywhere.
namespace picture {
inline constexpr const char* play = "\u25B6\uFE0F";
inline constexpr const char* pause = "\u23F8\uFE0F";
inline constexpr const char* replay = "\U0001F504";
inline constexpr const char* next = "\u23ED\uFE0F";
inline constexpr const char* menu = "\U0001F3E0";
inline constexpr const char* more_games = "\U0001F3AE";
inline constexpr const char* privacy = "\U0001F6E1\uFE0F";
inline constexpr const char* settings = "\u2699\uFE0F";
inline constexpr const char* rate = "\u2B50";
inline constexpr const char* quit = "\U0001F6AA";
inline constexpr const char* back = "\u2B05\uFE0F";
inline constexpr const char* select = "\u2705";
inline constexpr const char* yes = "\U0001F44D";
inline constexpr const char* no = "\U0001F44E";
inline constexpr const char* ok = "\U0001F44C";
inline constexpr const char* later = "\u23F0";
inline constexpr const char* never = "\U0001F6AB";
inline constexpr const char* close = "\u274C";
inline constexpr const char* star = "\u2B50";
inline constexpr const char* sound_on = "\U0001F50A";
inline constexpr const char* sound_off = "\U0001F507";
inline constexpr const char* music_on = "\U0001F3B5";
inline constexpr const char* music_off = "\U0001F515";
inline constexpr const char* jump = "\u2B06\uFE0F";
inline constexpr const char* sprint = "\U0001F3C3";
inline constexpr const char* freeze = "\u2744\uFE0F";
}  // namespace picture

}  // namespace game::ui_kit
