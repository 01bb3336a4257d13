#pragma once
#include "game/activity/catalogue.h"

namespace game {

// Lessons 4 (and 9, on the same panel), 5, 6 and 7: the sort-and-match games.
void register_sort_match(Catalogue& catalogue);

}  // namespace game
