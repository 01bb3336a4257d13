#pragma once
// What every run does first and last, with or without a window: the checks of what the command line
// asks for, the session, the first scene, the ad network's fill mode and the autopilot when asked
// for; at the end, the last save.
#include <string>

#include "app/options.h"
#include "engine/core/world.h"

namespace app {

inline constexpr int refused_exit_code = 2;  // also a bad command line
inline constexpr int unsaved_exit_code = 6;

// Takes the data directory (--data-dir, else the user's) for this run alone, for as long as `world`
// lives, and checks that the run can keep what it is asked to: progress in that directory, a
// transcript. Returns an empty string then, or why the run is to stop with exit 2 before anything is
// played: there is no data directory, another copy of the game has it open, progress cannot be saved
// in the one named on the command line, the transcript cannot be written. Checks once per world.
std::string check_start(engine::World& world, const Options& options);

// check_start, then sets the game up in `world`. Returns an empty string, or check_start's reason
// with nothing set up.
std::string start_game(engine::World& world, const Options& options, bool headless);

// Closes the saved state as a normal quit does, trying once more what earlier flushes could not save.
// Returns an empty string, or, when progress is left unsaved, the words for the parent (the run then
// ends with exit 6): "progress could not be saved: the disk is full (...); 5 changes are lost".
std::string end_game(engine::World& world);

}  // namespace app
