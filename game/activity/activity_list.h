#pragma once
// Every activity the game has, as one catalogue (see catalogue.h).
#include "game/activity/catalogue.h"

namespace game {

// Built on first use by calling each activity folder's registration. Explicit calls, not
// self-registering statics: the linker drops an unreferenced object of a static library.
const Catalogue& activities();

}  // namespace game
