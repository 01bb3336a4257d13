#pragma once
#include "app/options.h"

namespace app {

// Opens the game's window and runs until the player quits or closes it. With --autoplay the
// autopilot plays in the window. Returns non-zero, with a message, when no window can be opened.
int run_window(const Options& options);

}  // namespace app
