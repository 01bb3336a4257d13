/*
 * Turns a stick value into capsule movement, one step per update(). The input is sampled first,
 * then the steering frame is settled, the wish direction built from it, gravity and any jump
 * added, and the capsule moved; what the physics world reports back sets grounded_ and velocity_
 * for the next step. Yaw is in degrees, 0 along +z and 90 along +x.
 */
#include "engine/character/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/character/third_person_input.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float yaw_of(glm::vec3 ground_direction) { return glm::degrees(std::atan2(ground_direction.x, ground_direction.z)); }

// Inverse of yaw_of(): 0 gives (0,0,1) and 90 gives (1,0,0).
glm::vec3 ground_direction(float yaw_degrees) {
    const float y = glm::radians(yaw_degrees);
    return {std::sin(y), 0.0f, std::cos(y)};
}

// Below this the stick reads as let go.
constexpr float pushed = 1e-3f;

}  // namespace

// Each axis is clamped before the length is: (3, 0.5) becomes (1, 0.5), of length 1.118, and then
// (0.894, 0.447). A non-finite value counts as a released stick.
void ThirdPersonController::set_move(glm::vec2 move) {
    if (!finite(move)) move = glm::vec2(0.0f);
    move = glm::clamp(move, glm::vec2(-1.0f), glm::vec2(1.0f));
    const float len = glm::length(move);
    move_ = len > 1.0f ? move / len : move;
}

// Only notes the request; the take-off speed is set in step(), which checks the ground again.
bool ThirdPersonController::jump() {
    if (!grounded_ || !is_active_and_enabled()) return false;
    jump_pending_ = true;
    return true;
}

CapsuleCollider* ThirdPersonController::capsule() const { return capsule_.get(); }

float ThirdPersonController::speed() const { return glm::length(glm::vec2(velocity_.x, velocity_.z)); }

glm::vec3 ThirdPersonController::forward_direction() const {
    return frame_held_ ? ground_direction(frame_yaw_) : view_direction();
}

glm::vec3 ThirdPersonController::view_direction() const {
    const GameObject* view = camera.get();
    if (!view)
        if (Camera* main = Camera::main(world())) view = &main->game_object();
    if (view) {
        const Transform& t = view->transform();
        // A camera looking straight down has no flat forward; its up then points the way ahead.
        for (glm::vec3 d : {t.forward(), t.up()}) {
            d.y = 0.0f;
            if (glm::length(d) > 1e-3f) return glm::normalize(d);
        }
    }
    return {0.0f, 0.0f, 1.0f};
}

// Must run before forward_direction() is read in a step. Say the frame is at 0 and the camera has
// come round to 90: a stick held still turns 0 and the frame stays, while a stick turned by 30
// moves the frame to 30.
void ThirdPersonController::steer_frame() {
    const float length = glm::length(move_);
    if (!hold_steering_frame || length < pushed) {
        // Letting go drops the frame, so the next push takes the camera's yaw whole.
        frame_held_ = false;
        return;
    }
    const float view = yaw_of(view_direction());
    const float angle = glm::degrees(std::atan2(move_.x, move_.y));
    if (!frame_held_) {
        frame_held_ = true;
        frame_yaw_ = view;
        stick_angle_ = angle;
        return;
    }
    const float turned = std::abs(std::remainder(angle - stick_angle_, 360.0f));
    stick_angle_ = angle;
    // remainder() gives the short way round, within -180..180: a view at -170 against a frame at
    // 170 is a gap of 20, not -340. Clamping the gap itself means the frame cannot overshoot the
    // camera.
    const float gap = std::remainder(view - frame_yaw_, 360.0f);
    frame_yaw_ += std::clamp(gap, -turned, turned);
}

// A collider already on the object keeps its own size; capsule_radius and capsule_height shape
// only one added here. Its centre sits at half the height, 0.8 for 1.6, which puts the bottom at
// the feet.
void ThirdPersonController::awake() {
    CapsuleCollider* c = game_object().get_component<CapsuleCollider>();
    if (!c) {
        c = game_object().add_component<CapsuleCollider>();
        c->radius = capsule_radius;
        c->height = capsule_height;
        c->center = {0.0f, capsule_height * 0.5f, 0.0f};
    }
    capsule_ = c;
}

void ThirdPersonController::on_disable() {
    frame_held_ = false;
    velocity_ = glm::vec3(0.0f);
    vertical_speed_ = 0.0f;
    jump_pending_ = false;
}

void ThirdPersonController::update() {
    // input_ is set by ThirdPersonInput::push(), so the last input that pushed is the one sampled.
    ThirdPersonInput* input = input_.get();
    if (!input) input = game_object().get_component<ThirdPersonInput>();
    if (input && input->is_active_and_enabled()) input->sample();
    step();
    // Must follow step(): it releases a move set by code, which has to last until the step has
    // used it.
    if (input) input->stepped();
}

void ThirdPersonController::step() {
    const float dt = world().time().delta;
    CapsuleCollider* c = capsule_.get();
    // Returning here also keeps dt from dividing by zero below, and leaves a pending jump waiting
    // while time stands still.
    if (dt <= 0.0f || !c) return;

    steer_frame();
    const glm::vec3 fwd = forward_direction();
    const glm::vec3 right{fwd.z, 0.0f, -fwd.x};  // left-handed: right of +z is +x
    const glm::vec3 wish = right * move_.x + fwd * move_.y;
    const glm::vec3 horizontal = wish * (sprint_ ? sprint_speed : walk_speed);

    // Speed needed to rise to jump_height: sqrt(2 * 20 * 1.2) is about 6.9 m/s with the defaults.
    if (jump_pending_ && grounded_) vertical_speed_ = std::sqrt(2.0f * gravity * std::max(jump_height, 0.0f));
    // Cleared whether or not it was used, so a jump refused in the air does not go off on landing.
    jump_pending_ = false;
    vertical_speed_ -= gravity * dt;

    const glm::vec3 wanted = (horizontal + glm::vec3(0.0f, vertical_speed_, 0.0f)) * dt;
    const MoveResult r = world().service<PhysicsWorld>().move_capsule(*c, wanted);
    grounded_ = r.grounded;
    // Without this, gravity would add up while standing, and a bumped head would hang at the
    // ceiling until the upward speed ran out.
    if ((r.grounded && vertical_speed_ < 0.0f) || (r.above && vertical_speed_ > 0.0f)) vertical_speed_ = 0.0f;
    // Taken from the distance really moved, so walking against a wall does not read as full speed.
    velocity_ = r.moved / dt;

    // With no wish the character keeps its facing. Otherwise it turns the short way, at most
    // turn_speed * dt: at 720 and 1/60 s that is 12 degrees, so from 170 towards -170 it goes to
    // 182 first.
    if (glm::length(wish) > 1e-4f) {
        Transform& t = transform();
        const float target_yaw = glm::degrees(std::atan2(wish.x, wish.z));
        const float yaw = t.euler_angles().y;
        const float diff = std::remainder(target_yaw - yaw, 360.0f);
        const float turn = std::clamp(diff, -turn_speed * dt, turn_speed * dt);
        t.set_rotation(Transform::euler({0.0f, yaw + turn, 0.0f}));
    }
}

}  // namespace engine
