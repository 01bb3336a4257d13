#pragma once
#include "game/activity/catalogue.h"

namespace game {

// The canteen errand's meal panel.
void register_outdoor(Catalogue& catalogue);

}  // namespace game
