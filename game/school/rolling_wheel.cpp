#include "game/school/rolling_wheel.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void RollingWheel::start() { last_position_ = transform().position(); }

void RollingWheel::late_update() {
    engine::Transform& t = transform();
    const glm::vec3 moved = t.position() - last_position_;
    last_position_ = t.position();
    if (radius <= 0.0f) return;
    const glm::vec3 axle_world = t.rotation() * glm::normalize(axle);
    const glm::vec3 ahead = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), axle_world);
    const float length = glm::length(ahead);
    if (length < 1e-4f) return;  // an axle standing upright rolls nowhere
    // Rolling forward along `ahead` turns the top of the wheel forward: a negative turn about the axle.
    const float angle = -glm::dot(moved, ahead / length) / radius;
    if (angle == 0.0f) return;
    t.set_rotation(glm::angleAxis(angle, glm::normalize(axle_world)) * t.rotation());
}

}  // namespace game
