#include "autopilot/race_player.h"

namespace autopilot {

bool RacePlayer::applies(Context&) { return false; }
void RacePlayer::act(Context&) {}

}  // namespace autopilot
