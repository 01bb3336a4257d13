#pragma once
// Reading the screen tree the way a child reads the screen: numbers written on things, things in a
// row from left to right, and the on-screen stick with where to put a finger to push it.
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/screen_tree.h"

namespace autopilot {

// A label that is a whole number and nothing else (surrounding spaces aside); nullopt otherwise.
std::optional<int> number(std::string_view label);

// The nodes of a role and tag, left to right by their centres.
std::vector<const engine::ScreenNode*> left_to_right(engine::ScreenTree& screen, engine::ScreenRole role,
                                                     std::string_view tag = {});

// Where a press takes the stick (the middle of its base), and where to drag to push it by `axes`
// (x right, y forward: up on the screen, each -1..1). The base is round: its reach is half its
// shorter side.
struct StickPlace {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;  // pixels
    glm::vec2 point_for(glm::vec2 axes) const { return centre + glm::vec2(axes.x, -axes.y) * radius; }
};

// The stick while a press at its centre would take it and it can be used, else null.
const engine::ScreenNode* shown_stick(engine::ScreenTree& screen);
StickPlace stick_place(const engine::ScreenNode& stick);

}  // namespace autopilot
