#include "engine/character/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

glm::vec3 FollowCamera::look_point() const {
    return target->transform().position() + glm::vec3(0.0f, look_height, 0.0f);
}

glm::vec3 FollowCamera::wanted_position() const {
    const GameObject* t = target.get();
    if (!t) return transform().position();
    const float y = glm::radians(yaw_);
    const glm::vec3 behind{-std::sin(y), 0.0f, -std::cos(y)};
    const glm::vec3 wanted = t->transform().position() + glm::vec3(0.0f, height, 0.0f) + behind * distance;
    if (!avoid_walls) return wanted;
    const glm::vec3 from = look_point();
    const glm::vec3 to_wanted = wanted - from;
    const float len = glm::length(to_wanted);
    if (len < 1e-4f) return wanted;
    // Rays starting inside a collider do not hit it, so the target's own capsule is passed over.
    PhysicsWorld* physics = world().find_service<PhysicsWorld>();
    if (!physics) return wanted;
    const glm::vec3 dir = to_wanted / len;
    const auto hit = physics->raycast(Ray{from, dir}, len + wall_margin, TriggerQuery::Ignore);
    if (!hit) return wanted;
    return from + dir * std::max(0.0f, hit->distance - wall_margin);
}

void FollowCamera::snap() {
    if (!target) return;
    transform().set_position(wanted_position());
    transform().look_at(look_point());
    placed_for_ = target;
}

void FollowCamera::late_update() {
    const GameObject* t = target.get();
    if (!t) return;
    if (placed_for_.get() != t) {
        yaw_ = t->transform().euler_angles().y;
        snap();
        return;
    }
    const float dt = world().time().delta;
    if (dt <= 0.0f) return;
    if (heading_follow > 0.0f) {
        const float heading = t->transform().euler_angles().y;
        yaw_ += std::remainder(heading - yaw_, 360.0f) * (1.0f - std::exp(-heading_follow * dt));
    }
    const glm::vec3 wanted = wanted_position();
    const float k = position_smoothing > 0.0f ? 1.0f - std::exp(-position_smoothing * dt) : 1.0f;
    transform().set_position(glm::mix(transform().position(), wanted, k));
    transform().look_at(look_point());
}

}  // namespace engine
