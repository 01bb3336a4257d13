#pragma once
// Fills the Image on its object from 0 to 1 over `seconds` of game time, starting again each time
// the object is shown. The start-up splash's bar, which waits on a timer rather than on a load.
#include "engine/core/component.h"

namespace game {

class FillOverTime : public engine::Component {
public:
    float seconds = 10.0f;

    void on_enable() override;
    void update() override;
};

}  // namespace game
