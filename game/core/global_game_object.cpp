/*
 * Keeps one object alive across scene loads and fills in the saved state on a first run. awake()
 * claims the single-instance slot, start() writes the defaults before making the object
 * persistent, and on_destroy() gives the slot back.
 */
#include "game/core/global_game_object.h"

#include "engine/core/single_instance.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/saved_state.h"

namespace game {

void GlobalGameObject::awake() { engine::claim_single_instance(instance, *this); }

void GlobalGameObject::start() {
    first_run_initialisation(world());
    world().dont_destroy_on_load(&game_object());
}

void GlobalGameObject::on_destroy() { engine::release_single_instance(instance, *this); }

void GlobalGameObject::first_run_initialisation(engine::World& world) {
    auto& prefs = world.service<engine::PreferencesStore>();
    // Only the key's presence is tested, so later starts leave the saved levels alone.
    if (prefs.has_key(keys::SettingsDone)) return;
    prefs.set_int(keys::SettingsDone, 24179);
    for (std::size_t i = 0; i < keys::Levels.size(); ++i) prefs.set_int(keys::Levels[i], i == 0 ? 0 : 1);
    flush(world);
}

}  // namespace game
