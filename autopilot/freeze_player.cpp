#include "autopilot/freeze_player.h"

namespace autopilot {

bool FreezePlayer::applies(Context&) { return false; }
void FreezePlayer::act(Context&) {}

}  // namespace autopilot
