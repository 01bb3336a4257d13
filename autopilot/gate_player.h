#pragma once
// A grown-up at the parental gate (a panel tagged "parental gate" over everything): reads the digits
// the challenge names in words ("tap four, nine, two") and taps the keys tagged "gate key" with those
// digits, one after another with a short pause, as a parent reading the panel would.
#include <string>
#include <string_view>
#include <vector>

#include "autopilot/autopilot.h"

namespace autopilot {

// The digits a sentence names in words ("zero" to "nine"), in order; other words are skipped.
std::vector<int> digits_named(std::string_view sentence);

class GatePlayer : public Player {
public:
    float pause_seconds = 0.4f;

    const char* name() const override { return "gate"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
    void stop(Context& context) override;

private:
    std::string challenge_;  // the challenge being answered
    std::size_t tapped_ = 0;
    double next_tap_ = 0.0;  // unscaled seconds
};

}  // namespace autopilot
