#pragma once
#include "game/activity/catalogue.h"

namespace game {

// Lesson 14, the combination lock.
void register_lock(Catalogue& catalogue);

}  // namespace game
