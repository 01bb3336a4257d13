#pragma once
// Builders of every scene of the game, registered in build order by register_scenes().
#include "engine/core/world.h"

namespace game {

void build_start_up_scene(engine::World& world);
void build_menu_scene(engine::World& world);
void build_school_scene(engine::World& world);
void build_exit_scene(engine::World& world);

}  // namespace game
