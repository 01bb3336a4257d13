/*
 * Taps the first button found by label, timed on the unscaled clock: act() starts the look when
 * the buttons appear, and applies() ends it once they are gone.
 */
#include "autopilot/panel_buttons.h"

#include "engine/ui/screen_tree.h"

namespace autopilot {

bool PanelButtons::applies(Context& c) {
    for (const std::string& l : labels_)
        if (c.screen.button_labelled(l)) return true;
    // next_tap_ is kept, so a panel reappearing within the pause still waits.
    seen_since_ = -1.0;
    return false;
}

void PanelButtons::act(Context& c) {
    const double now = c.world.time().real_time;
    if (seen_since_ < 0.0) seen_since_ = now;
    if (now < next_tap_ || now < seen_since_ + look_seconds) return;
    for (const std::string& l : labels_)
        if (const engine::ScreenNode* b = c.screen.button_labelled(l)) {
            c.hand.tap(b->center());
            next_tap_ = now + pause_seconds;
            return;
        }
}

}  // namespace autopilot
