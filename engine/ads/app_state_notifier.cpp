/*
 * Folds two inputs, the app being away and an ad covering it, into one state and tells listeners
 * when it changes. Changes from notify() queue until an Input phase, while those from
 * notify_in_phase() go out at once unless others are still queued.
 */
#include "engine/ads/app_state_notifier.h"

namespace engine {

AppStateNotifier::AppStateNotifier(World& world) : world_(world) {
    hook_ = world_.add_phase_hook(FramePhase::Input, [this] { deliver(); });
}

AppStateNotifier::~AppStateNotifier() {
    world_.remove_phase_hook(hook_);
    // A world that outlives the notifier would otherwise stay held.
    world_.time().held = false;
}

void AppStateNotifier::update_hold() { world_.time().held = away_ || ad_on_screen_; }

void AppStateNotifier::notify(AppState state) {
    away_ = state == AppState::Background;
    update_hold();
    if (combined() == state_) return;
    state_ = combined();
    pending_.push_back(state_);
}

void AppStateNotifier::notify_in_phase(AppState state) {
    covered_ = state == AppState::Background;
    if (combined() == state_) return;
    // Overtaking a queued change would give listeners the states out of order.
    if (!pending_.empty()) {
        state_ = combined();
        pending_.push_back(state_);
        return;
    }
    state_ = combined();
    on_state_changed.invoke(state_);
}

void AppStateNotifier::cover(bool on) {
    ad_on_screen_ = on;
    update_hold();
}

void AppStateNotifier::deliver() {
    // Only what was pending when the phase began: a listener's own notify waits for the next frame.
    std::deque<AppState> now;
    now.swap(pending_);
    for (AppState s : now) on_state_changed.invoke(s);
}

}  // namespace engine
