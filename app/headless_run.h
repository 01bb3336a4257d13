#pragma once
#include "app/options.h"

namespace app {

// Runs the game without a window, as fast as the machine allows. With a level and the autopilot it
// plays that school day and exits 0 once the level-complete panel is up, or non-zero with a message
// when the day cannot go on (an errand or lesson that does not exist yet, or no progress for ten
// minutes of game time).
int run_headless(const Options& options);

}  // namespace app
