#pragma once
// Walks a character over the physics world, steered relative to a camera's yaw: move.y goes along
// the camera's forward flattened onto the ground, move.x along its right. The frame is the camera's
// as it was when the stick was first pushed, and it is held while the stick stays pushed the same
// way, so a camera coming round behind the child cannot bend the walk (holding Right walks a
// straight line, not a circle). Turning the stick lets the frame catch up with the camera by as
// much as the stick turned, so a new direction is read as the child sees the screen now.
// The object's origin is
// at the feet; awake() adds (or adopts) a CapsuleCollider standing on it. Movement goes through
// PhysicsWorld::move_capsule, so walls stop it and it slides along them.
//
// Steps in update() with game time: at time scale 0 it holds still and keeps its velocity for later.
// Disabled, it stands still and reads zero velocity. Its ThirdPersonInput (the last one that fed it,
// else one on the same object) is sampled at the start of the step, so the order of the two updates
// does not matter.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class CapsuleCollider;
class GameObject;
class ThirdPersonInput;

class ThirdPersonController : public Component {
public:
    float walk_speed = 3.5f;     // m/s
    float sprint_speed = 6.5f;   // m/s
    float turn_speed = 720.0f;   // degrees per second towards the direction of motion
    float gravity = 20.0f;       // m/s², pulling down
    float jump_height = 1.2f;    // metres above the take-off point
    float capsule_radius = 0.35f;
    float capsule_height = 1.6f;
    // Movement is relative to this object's yaw; empty means the main camera, and with no camera
    // at all the world axes.
    Ref<GameObject> camera;

    // move: x sideways, y forward; each kept within -1..1 and the pair to length 1.
    void set_move(glm::vec2 move);
    glm::vec2 move() const { return move_; }
    void set_sprint(bool sprint) { sprint_ = sprint; }
    bool sprint() const { return sprint_; }
    // Takes off at the next step; refused (false) unless standing on the ground.
    bool jump();

    bool grounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }  // what the last step actually moved, per second
    float speed() const;                              // horizontal part of velocity(), for an animator
    CapsuleCollider* capsule() const;

    // Holds the frame while the stick stays pushed (above); off, the frame is the camera's every step.
    bool hold_steering_frame = true;

    // The ground direction move.y = 1 walks along (unit, y = 0): the held frame while one is held,
    // else the camera's now.
    glm::vec3 forward_direction() const;
    // The camera's forward laid flat on the ground now, whatever frame is held.
    glm::vec3 view_direction() const;

    void awake() override;
    void on_disable() override;
    void update() override;

private:
    void step();
    void steer_frame();

    friend class ThirdPersonInput;

    Ref<CapsuleCollider> capsule_;
    Ref<ThirdPersonInput> input_;
    glm::vec2 move_{0.0f};
    bool sprint_ = false;
    bool jump_pending_ = false;
    bool grounded_ = false;
    float vertical_speed_ = 0.0f;
    glm::vec3 velocity_{0.0f};
    bool frame_held_ = false;
    float frame_yaw_ = 0.0f;   // degrees, of the held frame's forward
    float stick_angle_ = 0.0f; // of move_ when the frame last caught up, degrees
};

}  // namespace engine
