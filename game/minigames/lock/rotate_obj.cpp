#include "game/minigames/lock/rotate_obj.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "game/minigames/lock/pointer_over.h"

namespace game {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Screen pixels run y down; as seen, counter-clockwise is positive.
float seen_angle(glm::vec2 screen_vector) { return std::atan2(-screen_vector.y, screen_vector.x); }

}  // namespace

float screen_angle(const engine::Transform& transform) {
    const glm::vec3 right = transform.right();
    // To a thousandth of a degree, so an angle set is the angle read back.
    const float degrees = std::round(seen_angle({right.x, right.y}) * kDegreesPerRadian * 1000.0f) / 1000.0f;
    const float wrapped = std::fmod(degrees + 360.0f, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

void set_screen_angle(engine::Transform& transform, float degrees) {
    // Under the canvas's half turn about x, a local turn about z reads the same way round on screen.
    transform.set_local_rotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void RotateObj::start() { col = engine::Ref<engine::Collider2D>(game_object().get_component<engine::Collider2D>()); }

void RotateObj::update() {
    const engine::Collider2D* own = col.get();
    const auto& input = world().service<engine::Input>();
    if (!input.pointer_held() && !input.pointer_down()) {
        held_ = false;
        return;
    }
    if (!own) return;
    const glm::vec2 finger = input.pointer_position();
    if (input.pointer_down()) {
        held_ = !input.pointer_captured() && pointer_over(*own);
        if (!held_) return;
        screenPos = glm::vec2(transform().position());
        const glm::vec3 right = transform().right();
        angleOffset = (seen_angle({right.x, right.y}) - seen_angle(finger - screenPos)) * kDegreesPerRadian;
    }
    if (held_ && pointer_over(*own))
        set_screen_angle(transform(), seen_angle(finger - screenPos) * kDegreesPerRadian + angleOffset);
}

void RotateObj::on_disable() { held_ = false; }

}  // namespace game
