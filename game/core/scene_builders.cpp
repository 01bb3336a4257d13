#include "engine/core/game_object.h"
#include "game/ads/exit_script.h"
#include "game/core/scene_list.h"

namespace game {

// The start-up scene is built in game/ads/start_up_scene.cpp, the menu in game/menu/menu_scene.cpp.

void build_exit_scene(engine::World& world) { world.create("ExitScene")->add_component<ExitScript>(); }

}  // namespace game
