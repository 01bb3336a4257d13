#include "game/core/saved_state.h"

#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"

namespace game {

void flush(engine::World& world) {
    world.service<engine::PreferencesStore>().flush();
    record(world, "flush");
}

}  // namespace game
