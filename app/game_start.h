#pragma once
// What every run does first, with or without a window: the session from the command line, the
// first scene, the ad network's fill mode, and the autopilot when asked for.
#include "app/options.h"
#include "engine/core/world.h"

namespace app {

void start_game(engine::World& world, const Options& options, bool headless);

}  // namespace app
