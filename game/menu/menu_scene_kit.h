#pragma once
// Building blocks shared by the start-up, menu and settings screens: the bright palette, rounded
// button faces, labels and a full-screen panel. Sizes are canvas units of a 1280x720 canvas.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/sprite.h"
#include "engine/core/world.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game::ui_kit {

namespace colour {
inline constexpr glm::vec4 sky{0.53f, 0.81f, 0.98f, 1.0f};
inline constexpr glm::vec4 sun{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr glm::vec4 grass{0.36f, 0.78f, 0.36f, 1.0f};
inline constexpr glm::vec4 berry{0.93f, 0.33f, 0.50f, 1.0f};
inline constexpr glm::vec4 sea{0.22f, 0.55f, 0.95f, 1.0f};
inline constexpr glm::vec4 grape{0.58f, 0.38f, 0.88f, 1.0f};
inline constexpr glm::vec4 orange{1.0f, 0.60f, 0.18f, 1.0f};
inline constexpr glm::vec4 cream{1.0f, 0.96f, 0.82f, 1.0f};
inline constexpr glm::vec4 ink{0.27f, 0.16f, 0.55f, 1.0f};
inline constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 grey{0.62f, 0.64f, 0.70f, 1.0f};
}  // namespace colour

// A white rounded rectangle (tinted by the image colour), `w` x `h` pixels.
engine::SpriteRef rounded_sprite(int w, int h, float radius, glm::vec4 fill = colour::white);

// A root object "name" with a Canvas (1280x720 reference, matching width and height equally).
engine::GameObject* create_screen_canvas(engine::World& world, std::string name, int sort_order);

// A child stretched over its whole parent with an opaque colour (it also keeps taps off what lies below).
engine::Image* add_panel(engine::World& world, std::string name, engine::GameObject* parent, glm::vec4 color);

engine::Image* add_image(engine::World& world, std::string name, engine::GameObject* parent, glm::vec2 size,
                         glm::vec2 position, glm::vec4 color);

engine::Text* add_text(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                       glm::vec2 size, glm::vec2 position, float font_size, glm::vec4 color = colour::ink,
                       bool bold = true);

// A rounded button with a white bold label as child 0 (named "Label").
engine::Button* add_button(engine::World& world, std::string name, engine::GameObject* parent, std::string label,
                           glm::vec2 size, glm::vec2 position, glm::vec4 color, std::function<void()> on_click);

}  // namespace game::ui_kit
