#pragma once
// Poses a walking child's model from how the child itself moves: the body bobs with each step and
// the arms and legs swing from the shoulders and hips, opposite to each other, quicker and wider the
// faster it goes; standing, it eases back to rest and breathes. `wave()` raises the right arm and
// waves it for `wave_seconds` with a little hop, over whatever the legs are doing.
//
// It reads the speed from the object's ThirdPersonController (what its last step moved), or, with
// none, from the change of the object's position per game second. It writes only the model's parts
// ("Model" and its "Body", "Head", "ArmLeft", "ArmRight", "LegLeft", "LegRight"), never the object
// it is on, so the character and its colliders move exactly as they would without it. It runs in
// late_update, after the controller's step, on game time: at time scale 0 the pose holds.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
class ThirdPersonController;
}  // namespace engine

namespace game {

class ChildGait : public engine::Component {
public:
    float walk_speed = 3.5f;          // m/s at which the swing reaches `walk_swing`
    float sprint_speed = 6.5f;        // m/s at which it reaches `sprint_swing`
    float walk_swing = 28.0f;         // degrees each leg swings forward and back at walk speed
    float sprint_swing = 48.0f;       // … and at sprint speed
    float arm_share = 0.85f;          // the arms swing this much of the legs' angle
    float steps_per_metre = 0.72f;    // footfalls per metre walked: the pace follows the speed
    float walk_bob = 0.05f;           // metres the body rises between footfalls at walk speed
    float sprint_bob = 0.09f;         // … and at sprint speed
    float ease_rate = 8.0f;           // 1/s: how quickly the swing follows a change of speed
    float breath_seconds = 3.2f;      // one idle breath
    float wave_seconds = 1.5f;

    // Starts a wave (again from the top if one is on). Works while the object is inactive: the
    // wave plays once it is shown again.
    void wave();
    bool waving() const { return wave_time_ >= 0.0f; }
    // The eased swing, 0 at rest: degrees each leg swings now.
    float swing() const { return swing_; }

    // The gait on `child`, if it has one, waves; a child without one is left alone.
    static void wave_on(engine::GameObject* child);

    void start() override;
    void late_update() override;

private:
    struct Part {
        engine::Ref<engine::GameObject> object;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    float measured_speed(float dt);
    void pose(float breath, float bob, float hop);

    engine::Ref<engine::ThirdPersonController> controller_;
    Part model_, body_, head_, arm_left_, arm_right_, leg_left_, leg_right_;
    glm::vec3 last_position_{0.0f};
    float swing_ = 0.0f;     // eased leg swing, degrees
    float bob_ = 0.0f;       // eased bob height, metres
    float phase_ = 0.0f;     // radians through the stride; one turn is two footfalls
    float breath_phase_ = 0.0f;
    float wave_time_ = -1.0f;  // seconds into the wave; negative when not waving
    float wave_weight_ = 0.0f;
};

}  // namespace game
