/*
 * Ties each scene's name to the function that builds it, so that the scenes can be loaded later.
 */
#include "game/start/scene_list.h"

#include "game/core/scene_ids.h"
#include "game/menu/menu_scene.h"
#include "game/school/school_scene.h"
#include "game/start/activity_list.h"
#include "game/start/long_lived_objects.h"
#include "game/start/session.h"

namespace game {

void build_menu_scene(engine::World& world) { build_menu_content(world); }

void build_school_scene(engine::World& world) {
    // Runs before the school's own content, so the sound, music and ad managers are already there
    // while it is built.
    create_long_lived_objects(world);
    school_scene::build_school_scene(world, activities());
}

void register_scenes(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.add("StartUp", build_start_up_scene);
    scenes.add("MainMenu", build_menu_scene);
    scenes.add("SchoolScene", build_school_scene);
    scenes.add_named(scene::Exit, build_exit_scene);
}

}  // namespace game
