#pragma once
// Every lesson and errand the game has, as one catalogue (game/activity/catalogue.h).
#include "game/activity/catalogue.h"

namespace game {

// Built on first use by calling each folder's registration, one line each. Explicit calls, not
// self-registering statics: the linker drops an unreferenced object of a static library.
const Catalogue& activities();

}  // namespace game
