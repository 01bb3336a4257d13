#pragma once
#include "engine/core/world.h"

namespace bench {

// Runs `frames` frames in a window, drawing each; false (with a message) where no window can be had.
bool run_standin_window(engine::World& world, long long frames, double& seconds);

}  // namespace bench
