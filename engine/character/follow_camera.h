#pragma once
// Keeps its (camera) object behind and above a target, in late_update so it sees where the target
// moved this frame. The camera orbits the target at `yaw`, drifts that yaw towards the target's
// heading at `heading_follow` (0 keeps it where orbit() put it), eases its position in with
// `position_smoothing`, and always looks at the target's look point. A solid between the look point
// and the wanted place pulls the camera in front of it, so it never sees through walls.
// Smoothing runs on game time: paused, the camera holds. The first late_update after the target is
// set (or snap()) places it exactly.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;

class FollowCamera : public Component {
public:
    Ref<GameObject> target;
    float distance = 4.0f;
    float height = 2.0f;              // of the camera above the target's origin
    float look_height = 1.2f;         // of the look point above the target's origin
    float position_smoothing = 8.0f;  // per second; 0 snaps every frame
    float heading_follow = 1.5f;      // per second
    bool avoid_walls = true;
    float wall_margin = 0.2f;

    float yaw() const { return yaw_; }  // degrees; 0 looks along +z
    void set_yaw(float degrees) { yaw_ = degrees; }
    void orbit(float degrees) { yaw_ += degrees; }

    // Where the camera would go now, without smoothing (after wall avoidance).
    glm::vec3 wanted_position() const;
    void snap();

    void late_update() override;
    // Shown again (back from another view), it jumps straight behind its target.
    void on_enable() override { placed_for_.reset(); }

private:
    glm::vec3 look_point() const;

    float yaw_ = 0.0f;
    Ref<GameObject> placed_for_;
};

}  // namespace engine
