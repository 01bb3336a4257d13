#pragma once
// Loads the school into `world` as `--level 1` builds it: level 1 chosen, character 0, a transcript;
// `as_next_level` skips the opening, as coming from the previous level's Next does. The scene is
// built on the world's next frame.
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"
#include "game/start/scene_list.h"

namespace bench {

inline void load_school_level_one(engine::World& world, bool as_next_level) {
    auto& prefs = world.service<engine::PreferencesStore>();
    prefs.set_int("selected_level", 1);
    if (as_next_level) prefs.set_int("FromNext", 1);
    prefs.set_int("SelectedPlayer", 0);
    world.service<game::Transcript>();
    world.scenes().load(world.scenes().add("School", game::build_school_scene));
}

}  // namespace bench
