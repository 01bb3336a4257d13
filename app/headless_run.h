#pragma once
#include "app/options.h"

namespace app {

// Runs the game without a window, as fast as the machine allows. With a level and the autopilot it
// plays that school day and exits 0 once the level-complete panel is up; with --from-start it goes
// the whole road and exits 0 when the menu is back after the completed day. It exits non-zero with
// a message when it is refused before the play (2: see check_start), when the day cannot go on (an
// errand or lesson that does not exist yet: 3; no progress for ten minutes of game time: 4; a
// screenshot that could not be made: 5), or with progress that could not be saved by the time it
// quits (6).
int run_headless(const Options& options);

}  // namespace app
