/*
 * Settles check before the base awake() runs, so pictures() already answers for the right mode
 * there.
 */
#include "game/minigames/sort_match/maingame.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/saved_state.h"

namespace game {

void mAINgAME::awake() {
    check = world().service<engine::PreferencesStore>().get_int(keys::ABCD) == 0;
    SortMatchGame::awake();
}

}  // namespace game
