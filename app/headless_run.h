#pragma once
#include <string>

#include "app/options.h"

namespace app {

// Runs the game without a window, as fast as the machine allows. With a level and the autopilot it
// plays that school day and exits 0 once the level-complete panel is up; with --from-start it goes
// the whole road and exits 0 when the menu is back after the completed day. It exits non-zero with
// a message when it is refused before the play (2: see check_start), when the day cannot go on (an
// errand or lesson that does not exist yet: 3; no progress for ten minutes of game time: 4; a
// screenshot that could not be made: 5), or with progress that could not be saved by the time it
// quits (6). With --summary it ends with one line on standard output (summary_line).
int run_headless(const Options& options);

// "level 1: complete, play time 48.6 s, wall time 1.9 s" (or "not complete").
std::string summary_line(int level, bool complete, double play_seconds, double wall_seconds);

}  // namespace app
