#pragma once
#include "autopilot/autopilot.h"

namespace autopilot {

class RacePlayer : public Player {
public:
    const char* name() const override { return "race"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
};

}  // namespace autopilot
