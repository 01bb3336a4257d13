#pragma once
// Builders of every scene of the game, as the build list has them (registered in build order by
// register_scenes(), game/start/session.h). Each folder builds its own scene's content; these add
// what a scene needs at start-up: the long-lived objects (the start-up scene creates them, the school
// scene too so it can be started on its own) and, for the school, the catalogue of every activity.
#include "engine/core/world.h"

namespace game {

void build_start_up_scene(engine::World& world);  // game/start/start_up_scene.cpp
void build_menu_scene(engine::World& world);
void build_school_scene(engine::World& world);
void build_exit_scene(engine::World& world);  // game/start/exit_scene.cpp

}  // namespace game
