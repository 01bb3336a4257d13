/*
 * Registers the scenes; the first three calls must keep the order of scene::StartUp, Menu and
 * School, since loads use those indices.
 */
#include "game/core/scene_list.h"

#include "game/core/session.h"

namespace game {

void register_scenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.add("StartUp", build_start_up_scene);
    scenes.add("MainMenu", build_menu_scene);
    scenes.add("SchoolScene", build_school_scene);
    scenes.add_named(scene::Exit, build_exit_scene);
}

}  // namespace game
