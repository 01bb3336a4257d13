#pragma once
// Small builders the 3D scenes are made of (the school and its outdoor places, the exit scene):
// coloured shapes, solid walls that the character slides along and the navigation mesh keeps clear
// of, signs, and the screen UI pieces of the school's HUD. Colours come from game/core/palette.h.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/core/palette.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::scene_kit {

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
