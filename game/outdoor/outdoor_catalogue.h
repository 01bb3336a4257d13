#pragma once
#include "game/activity/catalogue.h"

namespace game {

// The errands played outside a classroom: the canteen's meal, freeze tag, the race and the ball game.
void register_outdoor(Catalogue& catalogue);

}  // namespace game
