#pragma once
// Presses the buttons that move a screen on, found by their label (the objective popup's "OK").
// One tap, then a pause, so a panel that closes a frame later is not tapped twice. Labels are tried
// in order: the first reachable one is pressed.
#include <string>
#include <vector>

#include "autopilot/autopilot.h"

namespace autopilot {

class PanelButtons : public Player {
public:
    explicit PanelButtons(std::vector<std::string> labels, const char* name = "button")
        : labels_(std::move(labels)), name_(name) {}

    float pause_seconds = 1.0f;
    // How long the buttons are looked at before the first tap, as a child takes in a panel.
    float look_seconds = 0.0f;

    const char* name() const override { return name_; }
    bool applies(Context& context) override;
    void act(Context& context) override;

private:
    std::vector<std::string> labels_;
    const char* name_;
    double next_tap_ = 0.0;      // unscaled seconds
    double seen_since_ = -1.0;   // when the buttons were first seen this time; -1 while gone
};

}  // namespace autopilot
