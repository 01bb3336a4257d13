#pragma once
// The school's props that act by themselves: the classroom doors, children walking about in the
// yard's playgrounds and at the corridor's ends, children running from the bus to the yard, the
// bus's cut-scene camera, things to tap (the bell, a ball, the bus), and the clock of the outdoor
// stay.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {
class TapAnswer;
}

namespace game::school_scene {

// Built after the grounds and before the cameras: the cut-scene camera, tagged "MainCamera" like
// the follow camera, comes first in the world and so is the main camera while it is shown.
void build_props(engine::World& world);

// A clock on a post, its face (a running game::Clock at 10:08) turned towards -z of the object
// turned by `yaw` degrees; built inactive, with the clip "Clock_20Animation" (it pops up, then
// stands for the 20-second stay).
// A tap on its face wiggles it with a ring.
engine::GameObject* build_stay_clock(engine::World& world, const std::string& name, glm::vec3 position, float yaw);

// Makes `o` a thing to tap: a trigger box of `size` about `centre` in its frame; a tap there runs
// `on_tap`.
void add_tap(engine::GameObject* o, glm::vec3 size, glm::vec3 centre, std::function<void()> on_tap);
// The same, where a tap makes the TapAnswer it adds (returned, a wiggle until set otherwise) answer.
TapAnswer* add_tap_answer(engine::GameObject* o, glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f));

}  // namespace game::school_scene
