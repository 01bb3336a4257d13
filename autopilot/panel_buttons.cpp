#include "autopilot/panel_buttons.h"

#include "autopilot/screen_reader.h"

namespace autopilot {

bool PanelButtons::applies(engine::World& world) {
    const auto buttons = visible_buttons(world);
    for (const std::string& l : labels_)
        if (button_labelled(buttons, l)) return true;
    seen_since_ = -1.0;
    return false;
}

void PanelButtons::act(Context& c) {
    const double now = c.world.time().real_time;
    if (seen_since_ < 0.0) seen_since_ = now;
    if (now < next_tap_ || now < seen_since_ + look_seconds) return;
    const auto buttons = visible_buttons(c.world);
    for (const std::string& l : labels_)
        if (const engine::ButtonOnScreen* b = button_labelled(buttons, l)) {
            c.hand.tap(b->center);
            next_tap_ = now + pause_seconds;
            return;
        }
}

}  // namespace autopilot
