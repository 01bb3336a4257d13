#pragma once
// The fixed stand-in scene used to compare engines: a ground plane, 40 boxes, 5 capsules moved every
// frame with a blob shadow each, a directional light, a camera, a label and a progress bar updated
// every frame, 4 buttons.
#include "engine/core/world.h"

namespace bench {

void build_standin_scene(engine::World& world);

}  // namespace bench
