#pragma once
// A cloud that drifts slowly across the sky along +x and comes round again: past `centre_x + span`
// it goes back to `centre_x - span`. Nothing stops it, so even a view that holds still has something
// moving in it.
#include "engine/core/component.h"

namespace game {

class DriftingCloud : public engine::Component {
public:
    float speed = 1.5f;  // metres a second
    float centre_x = 0.0f;
    float span = 90.0f;

    void update() override;
};

}  // namespace game
