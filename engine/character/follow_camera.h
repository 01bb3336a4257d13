#pragma once
// Keeps its (camera) object behind and above a target, in late_update so it sees where the target
// moved this frame. The camera orbits the target at `yaw`, drifts that yaw towards the target's
// heading at `heading_follow` (0 keeps it where orbit() put it), eases its position in with
// `position_smoothing`, and always looks at the target's look point. Solids, and triggers that block
// sight (no other triggers), between the look point and the eased place pull the camera in front of
// them at once, by `wall_margin` plus its near plane, so it never sits in a wall or sees through one
// (nor a door leaf); five rays (the middle and four
// round it, `probe_radius` out) stand in for the camera's near plane. When the way clears again it
// eases back out at `return_speed` rather than popping. Pulled in, it also rises, up to
// `rise_when_close` when pulled all the way to the look point, so it looks down over the target's head
// instead of into its back (never through a solid above it), and it follows the heading faster. Held
// more than half of the way in, it seeks the way round nearest the heading from which it could stand
// at least `clear_share` of its distance out (a turn in a corridor, a child facing a wall), and
// swings towards that instead until the way behind the heading is clear again; held in further than
// `cut_when_held`, it cuts there at once.
// Smoothing runs on game time: paused, the camera holds. The first late_update after the target is
// set (or snap()) places it exactly.
#include <optional>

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
    float probe_radius = 0.15f;
    float return_speed = 3.0f;  // per second
    float rise_when_close = 1.2f;
    float catch_up_when_close = 4.0f;  // the heading is followed up to this many times faster again when pulled in
    bool seek_clear_view = true;
    float clear_share = 0.8f;
    float cut_when_held = 0.85f;  // held in further than this share of its distance, it cuts there at once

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
    glm::vec3 unblocked_position() const { return unblocked_position(yaw_); }
    glm::vec3 unblocked_position(float yaw_degrees) const;
    // `heading` if the camera could stand out far enough behind it, else the nearest yaw round
    // from it that could; none when no way round could.
    std::optional<float> clear_yaw_near(float heading) const;
    // How far from the look point the camera may go towards `place` before a solid.
    float clear_distance(const glm::vec3& place) const;
    // `at` (where walls left the camera, `pulled` of the way in from `reach`) lifted by the rise,
    // short of any solid above it.
    glm::vec3 risen(glm::vec3 at, float pulled) const;

    float yaw_ = 0.0f;
    Ref<GameObject> placed_for_;
    glm::vec3 eased_{0.0f};  // the eased place before walls pull it in
    float pull_ = 0.0f;      // how far walls hold the camera in from eased_, let out slowly
    bool seeking_ = false;   // swinging towards a clear way round until the heading's way clears
};

}  // namespace engine
