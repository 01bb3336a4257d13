#include "game/school/school_scene_props.h"

namespace game::school_scene {

void build_props(engine::World&) {}

}  // namespace game::school_scene
