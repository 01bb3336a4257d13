#pragma once
// Shorthands for building UI trees in code (scenes, tests).
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class World;

// A root object with a Canvas and its RectTransform.
Canvas* create_canvas(World& world, std::string name, int sort_order = 0);
// A child with a RectTransform, centred in its parent with this size.
RectTransform* create_ui_object(World& world, std::string name, GameObject* parent, glm::vec2 size = {100.0f, 100.0f},
                                glm::vec2 anchored_position = {0.0f, 0.0f});

}  // namespace engine
