#pragma once
// Tells listeners when the app goes to the background (window minimised, a full-screen ad covering
// it) and comes back. The backend calls notify(); listeners hear it in the next Input phase, on the
// main thread. A notification that repeats the current state is dropped.
#include <deque>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {

enum class AppState { Foreground, Background };

class AppStateNotifier : public Service {
public:
    explicit AppStateNotifier(World& world);
    ~AppStateNotifier() override;

    Event<AppState> on_state_changed;

    void notify(AppState state);
    // The latest state notified (listeners may not have heard it yet).
    AppState state() const { return state_; }

private:
    friend class OfflineAdNetwork;
    // For the ad network, already inside the Input phase: listeners hear it now, in order with the
    // ad's own events, unless earlier notifications are still waiting.
    void notify_in_phase(AppState state);
    void deliver();

    World& world_;
    int hook_ = 0;
    AppState state_ = AppState::Foreground;
    std::deque<AppState> pending_;
};

}  // namespace engine
