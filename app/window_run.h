#pragma once
#include "app/options.h"

namespace app {

// Opens the game's window and runs until the player quits or closes it (or --frames have been
// played). With --autoplay the autopilot plays in the window. Returns non-zero, with a message on
// the error output, when no window can be opened (1); when the run is refused before the play (2:
// see check_start), and when progress could not be saved at the end (6), it also shows the message
// in the window for a few seconds. Another copy already open on the data directory brings up only
// that message, in a small window of its own.
int run_window(const Options& options);

}  // namespace app
