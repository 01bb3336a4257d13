/*
 * Runs a game in two stages: a combination lock, then a safe whose handle must be turned.
 * on_enable finds the handle, disables it and shows the lock; CombinationLockSuccess swaps the
 * lock for the safe and lets the handle turn. From then on update watches the handle's angle and
 * calls OpenSafe once it enters the opening range. canRotateRoller is true only during that second
 * stage, and CheckForTutorial keeps the hints in step with it.
 */
#include "game/minigames/lock/combination_lock_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/expect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/praise.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"
#include "game/core/transcript.h"
#include "game/minigames/lock/rotate_obj.h"
#include "game/minigames/screen_confetti.h"

namespace game {

namespace {

// A narrow range around a half turn: 175 opens the safe, while exactly 170 or 190 does not.
constexpr float kOpenFrom = 170.0f, kOpenTo = 190.0f;  // degrees, both excluded
constexpr double kCompleteSeconds = 2.0;

void show(const CombinationLockManager::ObjectRef& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->set_active(shown);
}

// The first RotateObj below `root` on shown objects. Looked up while the panel is being woken,
// when the objects below the manager are shown but not yet active.
RotateObj* first_shown_rotate_obj(engine::GameObject* root) {
    // A hidden object ends the search for its whole branch, even if objects below it have their
    // own flag on.
    if (!root || !root->active_self()) return nullptr;
    if (auto* r = root->get_component<RotateObj>()) return r;
    for (int i = 0; i < root->child_count(); ++i)
        if (RotateObj* r = first_shown_rotate_obj(root->child(i))) return r;
    return nullptr;
}

}  // namespace

void CombinationLockManager::on_enable() {
    Activity::on_enable();
    // Must come before GoToCombinationLock, which hides the locker: the search gives null for a
    // hidden root.
    RotateObj* handle = first_shown_rotate_obj(locker.get());
    roller = handle ? ObjectRef(&handle->game_object()) : ObjectRef();
    if (handle) handle->set_enabled(false);
    else engine::programmer_error("CombinationLockManager: the safe has no handle to turn");
    canRotateRoller = false;
    show(combinationLockUI, true);
    show(combinationLock, true);
    GoToCombinationLock();
    // Comes last because GoToCombinationLock hides all the hints, this one included.
    CheckForTutorial(lockerButtonTutorial.get());
}

void CombinationLockManager::update() {
    if (!canRotateRoller) return;
    const engine::GameObject* handle = roller.get();
    if (!handle) return;
    const float angle = screen_angle(handle->transform());
    if (angle > kOpenFrom && angle < kOpenTo) {
        // Cleared before opening, because the handle is still within the range on the next frame
        // and would open the safe again during the closing wait.
        canRotateRoller = false;
        OpenSafe();
    }
}

// Hides the three hints, then shows the one passed, so at most one of them is left on; null leaves
// none.
void CombinationLockManager::CheckForTutorial(engine::GameObject* go) {
    show(lockerButtonTutorial, false);
    show(lockerRollerTutorial, false);
    show(combinationLockTutorial, false);
    if (go) go->set_active(true);
}

void CombinationLockManager::GoToCombinationLock() {
    show(locker, false);
    show(combinationLockUI, true);
    show(combinationLock, true);
    // combinationLock is no hint: this hides all three and shows what is shown already.
    CheckForTutorial(combinationLock.get());
}

void CombinationLockManager::CombinationLockSuccess() {
    show(combinationLock, false);
    show(combinationLockUI, false);
    show(locker, true);
    // Starts the angle check in update; the handle's own component is enabled separately below, so
    // that it can be turned.
    canRotateRoller = true;
    if (engine::GameObject* handle = roller.get())
        if (auto* turn = handle->get_component<RotateObj>()) turn->set_enabled(true);
    CheckForTutorial(lockerRollerTutorial.get());
    instruct(world(), "Now turn the handle to open the safe!");
}

void CombinationLockManager::OpenSafe() {
    // Stored as soon as the safe opens, not after the wait, so it does not depend on the sequence
    // running to its end.
    world().service<engine::PreferencesStore>().set_int(keys::FirstTimeCombinationLock, 1);
    engine::log_info("SafeOpened");
    engine::log_info("mini game success");
    record_move("open", true);
    // Stops the handle turning while the open safe is on show.
    if (engine::GameObject* handle = roller.get())
        if (auto* turn = handle->get_component<RotateObj>()) turn->set_enabled(false);
    CheckForTutorial(nullptr);
    show(lockerDoor, false);
    show(lockerInside, true);
    if (ScreenConfetti* c = confetti.get()) c->play();
    if (SoundManager* s = SoundManager::find(world())) {
        record(world(), "sound", {{"cue", std::string("victoryClip")}});
        if (auto* source = s->game_object().get_component<engine::AudioSource>(); source && victoryClip)
            source->play_one_shot(victoryClip);
    }
    start_sequence(CompleteSequence());
}

engine::Sequence CombinationLockManager::CompleteSequence() {
    // Leaves the open safe and the confetti in view for two seconds before the activity finishes.
    co_await engine::wait_seconds(kCompleteSeconds);
    finish();
}

}  // namespace game
