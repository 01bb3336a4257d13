/*
 * Puts the game's saved state between the preferences store and the code that uses it. Saving,
 * closing and the start-up check fetch the store from the world, act on it and send failures
 * through one helper to the transcript, so the return value and the transcript agree. The readers
 * take the store directly and bring whatever it holds into range without writing the corrected
 * value back.
 */
#include "game/core/saved_state.h"

#include <algorithm>

#include "game/core/day_ids.h"
#include "game/core/transcript.h"

namespace game {
namespace {

void record_failure(engine::World& world, const engine::PreferencesStore& store) {
    // The cast selects the integer alternative of TranscriptValue, which TranscriptEvent::number()
    // can read back.
    record(world, "save_failed",
           {{"error", store.save_error()}, {"pending", static_cast<long long>(store.pending_count())}});
}

}  // namespace

bool flush(engine::World& world) {
    auto& store = world.service<engine::PreferencesStore>();
    const bool saved = store.flush();
    if (saved)
        record(world, "flush");
    else
        record_failure(world, store);
    return saved;
}

bool close_saved_state(engine::World& world) {
    auto& store = world.service<engine::PreferencesStore>();
    if (store.close()) return true;
    record_failure(world, store);
    return false;
}

bool note_if_unsaveable(engine::World& world) {
    auto& store = world.service<engine::PreferencesStore>();
    if (store.save_problem() == engine::SaveProblem::None) return true;
    record_failure(world, store);  // the store has logged why
    return false;
}

std::string save_problem_words(engine::SaveProblem problem) {
    switch (problem) {
        case engine::SaveProblem::None: return "";
        case engine::SaveProblem::DiskFull: return "the disk is full";
        case engine::SaveProblem::ReadOnly: return "the save file is read-only";
        case engine::SaveProblem::CannotWrite: break;
    }
    // Reached through the break for CannotWrite, and by a value outside the enumerators.
    return "the save file can't be written";
}

int saved_level_lock(const engine::PreferencesStore& store) {
    // A stored 25 reads as kLevelCount and a stored -3 as 0.
    return std::clamp(store.get_int(keys::LevelLock), 0, kLevelCount);
}

int saved_one_time(const engine::PreferencesStore& store) { return store.get_int(keys::OneTime) != 0 ? 1 : 0; }

int saved_selected_level(const engine::PreferencesStore& store) {
    return std::clamp(store.get_int(keys::SelectedLevel), 1, kLevelCount);
}

bool saved_voice_on(const engine::PreferencesStore& store) {
    // Absence is settled first, so that a missing key is not judged by the getters' fallback
    // values.
    if (!store.has_key(keys::VoiceOn)) return true;
    return store.get_int(keys::VoiceOn) != 0 || store.get_float(keys::VoiceOn) != 0.0f ||
           !store.get_string(keys::VoiceOn).empty();
}

}  // namespace game
