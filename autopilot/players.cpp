#include "autopilot/players.h"

#include "autopilot/autopilot.h"

namespace autopilot {

void add_default_players(Autopilot&) {}

}  // namespace autopilot
