#pragma once
// What covers the screen and has to go before anything else can be played: a full-screen ad, and
// the popups and panels that ask something on the way (the objective popup's "OK", the rating
// request's "Later", the quit question's "No", the five-star panel's "Close", the pause panel's
// "Resume").
#include <memory>

#include "autopilot/autopilot.h"
#include "autopilot/panel_buttons.h"

namespace autopilot {

// Taps a full-screen ad's close button (tagged "ad close") once it has one (a rewarded ad gets it
// when watched). The ad is listed above every scene and takes the tap itself; while it is up
// (tagged "ad full screen") this applies, so nothing else taps into it.
class AdCloser : public Player {
public:
    float pause_seconds = 1.0f;

    const char* name() const override { return "ad"; }
    bool applies(Context& context) override;
    void act(Context& context) override;

private:
    double next_tap_ = 0.0;  // unscaled seconds
};

std::unique_ptr<PanelButtons> make_popup_buttons();

}  // namespace autopilot
