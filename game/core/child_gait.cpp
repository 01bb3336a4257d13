#include "game/core/child_gait.h"

#include <algorithm>
#include <cmath>

#include "engine/character/third_person_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;
// Below this the child counts as standing: the drift of a slide along a wall is not a walk.
constexpr float kStandingSpeed = 0.15f;
// A jump between scene places (a teleport) is not walked: speeds above this are ignored.
constexpr float kFastestWalk = 20.0f;
constexpr float kLeanAtSprint = 6.0f;       // degrees the body leans into a sprint
constexpr float kSway = 3.0f;               // degrees it rocks onto each foot at walk speed
constexpr float kBreathGrowth = 0.025f;     // the chest's width grows this much at the top of a breath
constexpr float kBreathRise = 0.008f;       // metres the head rises with it
// The wave: the arm goes up in `kWaveRaise` s, waves 25 degrees either side of 150 (up and a
// little out from the shoulder) 2.2 times a second, and comes down over the last `kWaveLower` s; a
// hop of `kHopHeight` m fills the first `kHopSeconds`.
constexpr float kWaveRaise = 0.25f;
constexpr float kWaveLower = 0.3f;
constexpr float kWaveAngle = 150.0f;
constexpr float kWaveSwing = 25.0f;
constexpr float kWavesPerSecond = 2.2f;
constexpr float kHeadTilt = 6.0f;
constexpr float kHopSeconds = 0.45f;
constexpr float kHopHeight = 0.14f;

float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// 0 at rest, 1 at `walk`, 2 at `sprint`, in between along straight lines.
float pace(float speed, float walk, float sprint) {
    if (speed < kStandingSpeed) return 0.0f;
    if (speed <= walk) return speed / walk;
    return 1.0f + std::clamp((speed - walk) / std::max(sprint - walk, 1e-3f), 0.0f, 1.0f);
}

float between(float at_walk, float at_sprint, float p) {
    return p <= 1.0f ? at_walk * p : at_walk + (at_sprint - at_walk) * (p - 1.0f);
}

}  // namespace

void ChildGait::wave() { wave_time_ = 0.0f; }

void ChildGait::wave_on(engine::GameObject* child) {
    if (!child) return;
    if (auto* gait = child->get_component<ChildGait>()) gait->wave();
}

void ChildGait::start() {
    controller_ = game_object().get_component<engine::ThirdPersonController>();
    last_position_ = transform().position();
    engine::GameObject* model = game_object().find_child("Model");
    if (!model) return;
    auto keep = [](Part& part, engine::GameObject* o) {
        if (!o) return;
        part.object = o;
        part.position = o->transform().local_position();
        part.rotation = o->transform().local_rotation();
        part.scale = o->transform().local_scale();
    };
    keep(model_, model);
    keep(body_, model->find_child("Body"));
    keep(head_, model->find_child("Head"));
    keep(arm_left_, model->find_child("ArmLeft"));
    keep(arm_right_, model->find_child("ArmRight"));
    keep(leg_left_, model->find_child("LegLeft"));
    keep(leg_right_, model->find_child("LegRight"));
}

float ChildGait::measured_speed(float dt) {
    const glm::vec3 at = transform().position();
    const glm::vec3 moved = at - last_position_;
    last_position_ = at;
    if (auto* c = controller_.get()) return c->is_active_and_enabled() ? c->speed() : 0.0f;
    const float speed = glm::length(glm::vec2(moved.x, moved.z)) / dt;
    return speed > kFastestWalk ? 0.0f : speed;
}

void ChildGait::late_update() {
    const float dt = world().time().delta;
    if (dt <= 0.0f) return;
    const float speed = measured_speed(dt);
    const engine::ThirdPersonController* c = controller_.get();
    const bool in_air = c && c->is_active_and_enabled() && !c->grounded();

    const float p = pace(speed, walk_speed, sprint_speed);
    const float follow = 1.0f - std::exp(-ease_rate * dt);
    swing_ += (between(walk_swing, sprint_swing, p) - swing_) * follow;
    bob_ += ((in_air ? 0.0f : between(walk_bob, sprint_bob, p)) - bob_) * follow;
    if (!in_air) phase_ = std::fmod(phase_ + kPi * steps_per_metre * speed * dt, 2.0f * kPi);
    breath_phase_ = std::fmod(breath_phase_ + 2.0f * kPi * dt / std::max(breath_seconds, 0.1f), 2.0f * kPi);

    float hop = 0.0f;
    wave_weight_ = 0.0f;
    if (wave_time_ >= 0.0f) {
        wave_time_ += dt;
        if (wave_time_ >= wave_seconds) {
            wave_time_ = -1.0f;
        } else {
            wave_weight_ = std::min(smooth(wave_time_ / kWaveRaise), smooth((wave_seconds - wave_time_) / kWaveLower));
            if (wave_time_ < kHopSeconds) hop = kHopHeight * std::sin(kPi * wave_time_ / kHopSeconds);
        }
    }
    const float rest = 1.0f - std::clamp(swing_ / std::max(walk_swing, 1e-3f), 0.0f, 1.0f);
    pose(rest * std::sin(breath_phase_), bob_ * (0.5f - 0.5f * std::cos(2.0f * phase_)), hop);
}

void ChildGait::pose(float breath, float bob, float hop) {
    auto turn = [](Part& part, glm::vec3 degrees) {
        if (engine::GameObject* o = part.object.get())
            o->transform().set_local_rotation(part.rotation * engine::Transform::euler(degrees));
    };
    const float leg = swing_ * std::sin(phase_);
    const float arm = leg * arm_share;
    const float lean = kLeanAtSprint * std::clamp((swing_ - walk_swing) / std::max(sprint_swing - walk_swing, 1e-3f), 0.0f, 1.0f);

    if (engine::GameObject* m = model_.object.get()) {
        // Lower between footfalls (the legs are apart then), never lifted off the ground but by a hop.
        m->transform().set_local_position(model_.position + glm::vec3(0.0f, hop - bob, 0.0f));
        // Rocks over the foot that is down (the leg swinging back, +z turn leaning to the left): a
        // small child's waddle, which reads from behind.
        const float sway = kSway * std::min(swing_ / std::max(walk_swing, 1e-3f), 1.2f) * std::cos(phase_);
        m->transform().set_local_rotation(model_.rotation * engine::Transform::euler({lean, 0.0f, sway}));
    }
    if (engine::GameObject* b = body_.object.get()) {
        const float wide = 1.0f + kBreathGrowth * breath;
        b->transform().set_local_scale(body_.scale * glm::vec3(wide, 1.0f, wide));
    }
    if (engine::GameObject* h = head_.object.get()) {
        h->transform().set_local_position(head_.position + glm::vec3(0.0f, kBreathRise * breath, 0.0f));
        const float tilt = wave_weight_ * kHeadTilt * std::sin(2.0f * kPi * kWavesPerSecond * std::max(wave_time_, 0.0f));
        h->transform().set_local_rotation(head_.rotation * engine::Transform::euler({0.0f, 0.0f, tilt}));
    }
    turn(leg_left_, {leg, 0.0f, 0.0f});
    turn(leg_right_, {-leg, 0.0f, 0.0f});
    turn(arm_left_, {-arm, 0.0f, 0.0f});
    const float wave = kWaveAngle + kWaveSwing * std::sin(2.0f * kPi * kWavesPerSecond * std::max(wave_time_, 0.0f));
    turn(arm_right_, {arm * (1.0f - wave_weight_), 0.0f, wave * wave_weight_});
}

}  // namespace game
