#pragma once
#include "game/activity/catalogue.h"

namespace game {

// The errands played outside a classroom, with their places: the canteen's meal panel (FEEDUP), freeze
// tag on the green area (green_area.h: the playmates' runningCHAR, the green's FreezeTagGround), the
// hurdle race on the track (stadium.h: hurdlesRUN on the race root, footballPOS on the gates and the
// runners' lane movers) and the ball game on the pitch (stadium.h: FOOTBALL over the whole pitch).
void register_outdoor(Catalogue& catalogue);

}  // namespace game
