#include "game/minigames/lock/lock_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/lock/lock_panel.h"

namespace game {

void register_lock(Catalogue& catalogue) {
    catalogue.add_lesson(lesson::CombinationLock, make_combination_lock_panel());
}

}  // namespace game
