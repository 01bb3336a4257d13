#pragma once
// Small builders the school scene is made of: coloured shapes, solid walls that the character slides
// along and the navigation mesh keeps clear of, signs, and the screen UI pieces of the HUD.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::scene_kit {

// Bright, child-friendly palette of the school's world and HUD (the screens' palette is ui_kit's).
namespace colour {
inline const glm::vec4 grass{0.45f, 0.78f, 0.35f, 1.0f};
inline const glm::vec4 lawn{0.36f, 0.85f, 0.42f, 1.0f};
inline const glm::vec4 path{0.93f, 0.84f, 0.62f, 1.0f};
inline const glm::vec4 wall{0.98f, 0.93f, 0.80f, 1.0f};
inline const glm::vec4 red{0.92f, 0.26f, 0.24f, 1.0f};
inline const glm::vec4 orange{0.98f, 0.58f, 0.18f, 1.0f};
inline const glm::vec4 yellow{1.0f, 0.86f, 0.15f, 1.0f};
inline const glm::vec4 green{0.24f, 0.70f, 0.30f, 1.0f};
inline const glm::vec4 blue{0.22f, 0.52f, 0.95f, 1.0f};
inline const glm::vec4 purple{0.62f, 0.36f, 0.86f, 1.0f};
inline const glm::vec4 pink{0.98f, 0.52f, 0.72f, 1.0f};
inline const glm::vec4 brown{0.55f, 0.36f, 0.20f, 1.0f};
inline const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 dark{0.15f, 0.18f, 0.22f, 1.0f};
inline const glm::vec4 board{0.12f, 0.36f, 0.26f, 1.0f};
inline const glm::vec4 track{0.80f, 0.33f, 0.24f, 1.0f};
}  // namespace colour

// A shape with no collider; `position` is local to `parent` (world when there is none).
engine::GameObject* shape(engine::World& world, std::string name, engine::GameObject* parent, engine::MeshShape kind,
                          glm::vec3 position, glm::vec3 size, glm::vec4 colour);
engine::GameObject* box(engine::World& world, std::string name, engine::GameObject* parent, glm::vec3 position,
                        glm::vec3 size, glm::vec4 colour);
// A box with a solid collider and a navigation obstacle of its size (walls, desks, tree trunks).
engine::GameObject* solid(engine::World& world, std::string name, engine::GameObject* parent, glm::vec3 position,
                          glm::vec3 size, glm::vec4 colour);
// A world sign facing -z of its object turned by `yaw` degrees.
engine::GameObject* sign(engine::World& world, std::string text, engine::GameObject* parent, glm::vec3 position,
                         float yaw, float letter_height, glm::vec4 background);

// UI: an object with a rect placed by anchors (both set to `anchor`) and its pivot at the same point.
engine::RectTransform* ui_rect(engine::World& world, std::string name, engine::GameObject* parent, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size);
engine::Image* ui_image(engine::World& world, std::string name, engine::GameObject* parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec4 colour);
engine::Text* ui_text(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                      float font_size, glm::vec4 colour, glm::vec2 anchor = glm::vec2(0.5f),
                      glm::vec2 position = glm::vec2(0.0f), glm::vec2 size = glm::vec2(0.0f));
// A button with a rounded face and a centred label (its text is how the autopilot finds it).
engine::Button* ui_button(engine::World& world, std::string name, engine::GameObject* parent, std::string label,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                          std::function<void()> on_click);

}  // namespace game::scene_kit
