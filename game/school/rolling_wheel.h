#pragma once
// Turns a wheel as it rolls: each frame the wheel spins about its axle by the distance its centre
// moved across the ground, over its radius, so a wheel carried along by an animation (a bus driving
// in) turns as if it rolled there, and a wheel standing still stays still. The axle is the object's
// local `axle` (a cylinder's is its height axis); moves along the axle, and up or down, turn nothing.
// It runs in late_update, after whatever moved the wheel, and leaves the wheel's position alone.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class RollingWheel : public engine::Component {
public:
    float radius = 0.5f;                    // metres from the axle to the tyre
    glm::vec3 axle{0.0f, 1.0f, 0.0f};       // local direction of the axle

    void start() override;
    void late_update() override;

private:
    glm::vec3 last_position_{0.0f};
};

}  // namespace game
