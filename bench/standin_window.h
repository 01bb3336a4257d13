#pragma once
#include "engine/core/world.h"

namespace bench {

// Runs up to `frames` frames in a window, drawing each, and leaves in `frames` how many ran (the
// window may be closed early); false (with a message) where no window can be had.
bool run_standin_window(engine::World& world, long long& frames, double& seconds);

}  // namespace bench
