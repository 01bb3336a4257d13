#pragma once
// What every run does first, with or without a window: the checks of what the command line asks for,
// the session, the first scene, the ad network's fill mode and the autopilot when asked for.
#include <string>

#include "app/options.h"
#include "engine/core/world.h"

namespace app {

inline constexpr int refused_exit_code = 2;  // also a bad command line

// Takes the data directory (--data-dir, else the user's) for this run alone, for as long as `world`
// lives, and checks that the run can keep what it is asked to: progress in that directory, a
// transcript. Returns an empty string then, or why the run is to stop with exit 2 before anything is
// played: there is no data directory, another copy of the game has it open, progress cannot be saved
// in the one named on the command line, the transcript cannot be written. Checks once per world.
std::string check_start(engine::World& world, const Options& options);

// check_start, then sets the game up in `world`. Returns an empty string, or check_start's reason
// with nothing set up.
std::string start_game(engine::World& world, const Options& options, bool headless);

}  // namespace app
