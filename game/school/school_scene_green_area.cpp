/*
 * Defines build_freeze_tag with an empty body: calling it leaves the world unchanged.
 */
#include "game/school/school_scene_green_area.h"

namespace game::school_scene {

void build_freeze_tag(engine::World&, engine::GameObject*) {}

}  // namespace game::school_scene
