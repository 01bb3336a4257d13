#pragma once
#include "autopilot/autopilot.h"

namespace autopilot {

class FreezePlayer : public Player {
public:
    const char* name() const override { return "freeze"; }
    bool applies(Context& context) override;
    void act(Context& context) override;
};

}  // namespace autopilot
