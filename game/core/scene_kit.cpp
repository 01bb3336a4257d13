/*
 * Builds 3D objects and screen UI in layers, each helper calling a simpler one and adding
 * components to what it returns. On the 3D side a solid is a box and a box is a shape; on the UI
 * side a button is an image, an image is a rect, and its label is a text. The objects are created
 * in the world passed in, and the returned pointers let callers adjust them further.
 */
#include "game/core/scene_kit.h"

#include <algorithm>

#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/core/ui_kit.h"

namespace game::scene_kit {

engine::GameObject* shape(engine::World& world, std::string name, engine::GameObject* parent, engine::MeshShape kind,
                          glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
    engine::GameObject* o = world.create(std::move(name), parent);
    o->transform().set_local_position(position);
    // The size goes to the mesh and not to the transform's scale, so children attached to the
    // shape are not stretched with it.
    auto* mesh = o->add_component<engine::MeshRenderer>(kind, colour);
    mesh->size = size;
    return o;
}

engine::GameObject* box(engine::World& world, std::string name, engine::GameObject* parent, glm::vec3 position,
                        glm::vec3 size, glm::vec4 colour) {
    return shape(world, std::move(name), parent, engine::MeshShape::Box, position, size, colour);
}

engine::GameObject* solid(engine::World& world, std::string name, engine::GameObject* parent, glm::vec3 position,
                          glm::vec3 size, glm::vec4 colour) {
    engine::GameObject* o = box(world, std::move(name), parent, position, size, colour);
    // Collider, navigation obstacle and mesh take the same size, so what stops the character
    // matches what is drawn; change them together.
    o->add_component<engine::BoxCollider>()->size = size;
    o->add_component<engine::NavMeshSource>(engine::NavArea::Obstacle, size);
    return o;
}

engine::GameObject* sign(engine::World& world, std::string text, engine::GameObject* parent, glm::vec3 position,
                         float yaw, float letter_height, glm::vec4 background) {
    engine::GameObject* o = world.create("Sign " + text, parent);
    o->transform().set_local_position(position);
    o->transform().set_local_euler_angles({0.0f, yaw, 0.0f});
    // Seen as a board about as wide as its words (a letter is about 0.6 of its height wide, with a
    // margin round them); the label is the sign's text.
    engine::Accessible* seen = ui_kit::mark(*o, engine::ScreenRole::Sign, "");
    // The text's length is needed here, before the text is moved into the label below. For "Exit"
    // at letter_height 0.5 the board is (0.6 * 4 + 0.8) * 0.5 = 1.6 wide and 0.7 high.
    seen->local_size = {(0.6f * static_cast<float>(text.size()) + 0.8f) * letter_height, 1.4f * letter_height, 0.05f};
    auto* label = o->add_component<engine::WorldLabel>();
    label->text = std::move(text);
    label->height = letter_height;
    label->background = background;
    return o;
}

engine::RectTransform* ui_rect(engine::World& world, std::string name, engine::GameObject* parent, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) {
    engine::RectTransform* rect = engine::create_ui_object(world, std::move(name), parent, size);
    rect->set_anchors(anchor, anchor);
    // With the pivot on the anchor, the position is an inset from that point: anchor {1, 0.5} and
    // position {-20, 0} leave the rect's right edge 20 units inside the parent's.
    rect->pivot = anchor;
    rect->size_delta = size;
    rect->set_anchored_position(position);
    return rect;
}

engine::Image* ui_image(engine::World& world, std::string name, engine::GameObject* parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    engine::RectTransform* rect = ui_rect(world, std::move(name), parent, anchor, position, size);
    auto* image = rect->game_object().add_component<engine::Image>();
    image->colour = colour;
    return image;
}

engine::Text* ui_text(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                      float font_size, glm::vec4 colour, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::RectTransform* rect = ui_rect(world, std::move(name), parent, anchor, position, size);
    // A zero size, the default, means a label that covers its parent; this replaces the placement
    // ui_rect has just made.
    if (size == glm::vec2(0.0f)) rect->fill_parent();
    auto* label = rect->game_object().add_component<engine::Text>(std::move(text));
    label->font_size = font_size;
    label->colour = colour;
    label->bold = true;
    // Taps pass through the words to whatever lies under them, such as a button's face.
    label->raycast_target = false;
    return label;
}

engine::Button* ui_button(engine::World& world, std::string name, engine::GameObject* parent, std::string label,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                          std::function<void()> on_click) {
    engine::Image* face = ui_image(world, std::move(name), parent, anchor, position, size, colour);
    engine::Button* button = ui_kit::make_button(face, std::move(on_click));
    // Fits the label on one line: a letter is about 0.6 of the font size wide.
    const float fit = (size.x - 16.0f) / (0.62f * static_cast<float>(std::max<std::size_t>(label.size(), 1)));
    // The smallest of three limits wins. On a 200 x 60 button, "Start" allows 184 / 3.1 = 59 by
    // width, but the height gives 27; a label of 20 letters is cut to 184 / 12.4 = 14.8. An empty
    // label counts as one letter, which avoids dividing by zero.
    const float font = std::min({size.y * 0.45f, 40.0f, fit});
    ui_text(world, "Label", &face->game_object(), std::move(label), font, colour::white);
    return button;
}

}  // namespace game::scene_kit
