#pragma once
#include "game/activity/catalogue.h"

namespace game {

// Lessons 0, 1 and 2: the addition, subtraction and multiplication quizzes.
void register_arithmetic(Catalogue& catalogue);

}  // namespace game
