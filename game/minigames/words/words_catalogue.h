#pragma once
#include "game/activity/catalogue.h"

namespace game {

// Lesson 3, word arranging.
void register_words(Catalogue& catalogue);

}  // namespace game
