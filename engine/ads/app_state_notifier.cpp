#include "engine/ads/app_state_notifier.h"

namespace engine {

AppStateNotifier::AppStateNotifier(World& world) : world_(world) {
    hook_ = world_.add_phase_hook(FramePhase::Input, [this] { deliver(); });
}

AppStateNotifier::~AppStateNotifier() { world_.remove_phase_hook(hook_); }

void AppStateNotifier::notify(AppState state) {
    if (state == state_) return;
    state_ = state;
    pending_.push_back(state);
}

void AppStateNotifier::notify_in_phase(AppState state) {
    if (!pending_.empty()) return notify(state);
    if (state == state_) return;
    state_ = state;
    on_state_changed.invoke(state);
}

void AppStateNotifier::deliver() {
    // Only what was pending when the phase began: a listener's own notify waits for the next frame.
    std::deque<AppState> now;
    now.swap(pending_);
    for (AppState s : now) on_state_changed.invoke(s);
}

}  // namespace engine
