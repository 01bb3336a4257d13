#pragma once
#include "game/activity/catalogue.h"

namespace game {

// Lesson 11, memory cards.
void register_memory(Catalogue& catalogue);

}  // namespace game
