#pragma once
// Presses the buttons that move a screen on, found by their label (the objective popup's "OK").
// One tap, then a pause, so a panel that closes a frame later is not tapped twice.
#include <string>
#include <vector>

#include "autopilot/autopilot.h"

namespace autopilot {

class PanelButtons : public Player {
public:
    explicit PanelButtons(std::vector<std::string> labels) : labels_(std::move(labels)) {}

    float pause_seconds = 1.0f;

    const char* name() const override { return "button"; }
    bool applies(engine::World& world) override;
    void act(Context& context) override;

private:
    std::vector<std::string> labels_;
    double next_tap_ = 0.0;  // unscaled seconds
};

}  // namespace autopilot
