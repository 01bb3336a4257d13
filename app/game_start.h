#pragma once
// What every run does first, with or without a window: the session from the command line, the
// first scene, the ad network's fill mode, and the autopilot when asked for.
#include <string>

#include "app/options.h"
#include "engine/core/world.h"

namespace app {

// Sets the game up in `world`. Returns an empty string then, or, when there is no data directory,
// or the command line names a transcript that cannot be written or a data directory where progress
// cannot be saved, the reason, before anything has been played (the run is to stop with exit 2).
std::string start_game(engine::World& world, const Options& options, bool headless);

}  // namespace app
