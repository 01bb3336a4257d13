/*
 * AdCloser taps an ad's close button once it is reachable, then pauses; other popups are left to a
 * PanelButtons that knows their labels.
 */
#include "autopilot/popups.h"

#include "engine/ui/screen_tree.h"

namespace autopilot {

// Applies even before the close button shows, so the wait happens here.
bool AdCloser::applies(Context& c) { return c.screen.first(engine::ScreenRole::Image, "ad full screen") != nullptr; }

void AdCloser::act(Context& c) {
    const double now = c.world.time().real_time;
    const engine::ScreenNode* close = c.screen.first(engine::ScreenRole::Button, "ad close");
    if (!close || !close->reachable || now < next_tap_) return;
    c.hand.tap(close->center());
    next_tap_ = now + pause_seconds;
}

std::unique_ptr<PanelButtons> make_popup_buttons() {
    return std::make_unique<PanelButtons>(std::vector<std::string>{"OK", "Later", "No", "Close", "Resume"}, "popup");
}

}  // namespace autopilot
