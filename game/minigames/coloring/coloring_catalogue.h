#pragma once
#include "game/activity/catalogue.h"

namespace game {

// Lesson 10, scratch colouring.
void register_coloring(Catalogue& catalogue);

}  // namespace game
