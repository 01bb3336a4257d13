#include "engine/core/game_object.h"
#include "game/ads/exit_script.h"
#include "game/core/long_lived_objects.h"
#include "game/core/scene_list.h"

namespace game {

void build_start_up_scene(engine::World& world) { create_long_lived_objects(world); }

void build_menu_scene(engine::World&) {}

void build_exit_scene(engine::World& world) { world.create("ExitScene")->add_component<ExitScript>(); }

}  // namespace game
