#pragma once
#include "game/activity/catalogue.h"

namespace game {

// The errands the school day plays itself, with no activity of their own: the classes and the
// library (their lessons are the mini-games' entries), the auditorium, the outdoor stay, the bus and
// the ball of the ball game; and lesson 8, which no level has.
void register_school(Catalogue& catalogue);

}  // namespace game
