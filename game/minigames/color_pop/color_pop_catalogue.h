#pragma once
#include "game/activity/catalogue.h"

namespace game {

// Lessons 12 and 13, balloon pop and shape tap.
void register_color_pop(Catalogue& catalogue);

}  // namespace game
