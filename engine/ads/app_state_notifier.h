#pragma once
// Tells listeners when the app goes to the background (window minimised or hidden, a full-screen ad
// covering it) and comes back. The backend calls notify() with the app's own state; the ad network
// reports its full-screen ads. Listeners hear the two together: the app is in the background while
// it is away or covered, so an ad that closes while the app is away reports nothing, and the return
// is heard when it comes. They hear it in the next Input phase, on the main thread; a notification
// that repeats the current state is dropped.
//
// While the app is away or covered the world's time is held (`Time::held`): game time and the
// game's sounds stand still, as a phone suspends a game it does not show.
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

    // The app's own state: the window backend, or the headless run's scripted trips away.
    void notify(AppState state);
    // The latest state notified, away or covered (listeners may not have heard it yet).
    AppState state() const { return state_; }
    // The app itself is in the background (a full-screen ad over it does not count).
    bool away() const { return away_; }

private:
    friend class OfflineAdNetwork;
    friend class FullScreenAd;
    // For the ad network, already inside the Input phase, as its full-screen ad opens or closes:
    // listeners hear it now, in order with the ad's own events, unless earlier notifications are
    // still waiting.
    void notify_in_phase(AppState state);
    // For the ad network, at once: a full-screen ad is on screen (the hold starts without waiting for
    // the ad's opened event).
    void cover(bool on);
    AppState combined() const { return away_ || covered_ ? AppState::Background : AppState::Foreground; }
    void update_hold();
    void deliver();

    World& world_;
    int hook_ = 0;
    AppState state_ = AppState::Foreground;
    bool away_ = false;     // the backend's last word
    bool covered_ = false;  // the network's last word
    bool ad_on_screen_ = false;
    std::deque<AppState> pending_;
};

}  // namespace engine
