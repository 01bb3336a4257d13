#pragma once
// The school's props that act by themselves: doors, children walking about, the clock by the
// front door, children running a route, the cut-scene camera.
#include "engine/core/world.h"

namespace game::school_scene {

void build_props(engine::World& world);

}  // namespace game::school_scene
