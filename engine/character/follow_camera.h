#pragma once
// Keeps its (camera) object behind and above a target, in late_update so it sees where the target
// moved this frame. The camera orbits the target at `yaw` and always looks at the target's look
// point. It holds its yaw while the target stands or turns; only once the target has walked one way
// (within `steady_degrees`) for `settle_seconds` does the yaw drift towards the target's heading, at
// `heading_follow` reached smoothly over `settle_ramp` seconds, so a child steering never sees the
// view swing under the stick. Its position eases in with `position_smoothing`.
//
// Walls. Solids, and triggers that block sight (no other triggers), that stand between the camera
// and the target do not move the camera: their meshes (the collider's object and all below it) are
// faded to `see_through` and back at `fade_speed`. Only a place inside a solid (a wall behind the
// target) pulls the camera in, in front of that solid by `wall_margin` plus its near plane, at once,
// so it never sits in a wall; five rays (the middle and four round it, `probe_radius` out) stand in
// for the camera's near plane. When the way clears it eases back out at `return_speed`. Pulled in,
// it rises (up to `rise_when_close` when pulled all the way) and never comes nearer the look point
// than `min_distance`: it climbs and looks down over the head instead (never through a solid above
// it), so the target never fills the screen. While it may swing, held more than half of the way in it
// seeks the way round nearest the heading from which it could stand at least `clear_share` of its
// distance out and swings towards that; held in further than `cut_when_held`, it cuts there at once.
// Smoothing runs on game time: paused, the camera holds. The first late_update after the target is
// set (or snap()) places it exactly.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Collider;
class GameObject;
class MeshRenderer;

class FollowCamera : public Component {
public:
    Ref<GameObject> target;
    float distance = 4.0f;
    float height = 2.0f;              // of the camera above the target's origin
    float look_height = 1.2f;         // of the look point above the target's origin
    float position_smoothing = 8.0f;  // per second; 0 snaps every frame
    float heading_follow = 1.2f;      // per second, once the target has walked one way a while
    float settle_seconds = 1.0f;      // of walking one way before the yaw starts to follow
    float settle_ramp = 0.5f;         // seconds over which the follow comes up to full rate
    float steady_degrees = 20.0f;     // heading changes within this still count as one way
    float moving_speed = 0.5f;        // m/s; slower is standing
    float min_distance = 2.6f;        // from the look point, never nearer
    float see_through = 0.3f;         // alpha factor of what stands between camera and target
    float fade_speed = 6.0f;          // per second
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
    // 0 while the yaw holds, up to 1 once the target has walked one way long enough.
    float follow_weight() const;
    // The meshes faded now (or fading back), for tests and tools.
    std::vector<MeshRenderer*> faded() const;
    void set_yaw(float degrees) { yaw_ = degrees; }
    void orbit(float degrees) { yaw_ += degrees; }

    // Where the camera would go now, without smoothing (after wall avoidance).
    glm::vec3 wanted_position() const;
    void snap();

    void late_update() override;
    // Shown again (back from another view), it jumps straight behind its target.
    void on_enable() override { placed_for_.reset(); }
    void on_disable() override;

private:
    glm::vec3 look_point() const;
    glm::vec3 unblocked_position() const { return unblocked_position(yaw_); }
    glm::vec3 unblocked_position(float yaw_degrees) const;
    // `heading` if the camera could stand out far enough behind it, else the nearest yaw round
    // from it that could; none when no way round could.
    std::optional<float> clear_yaw_near(float heading) const;
    // How far from the look point the camera may go towards `place` before it would stand in a
    // solid; solids it would only see past do not count.
    float clear_distance(const glm::vec3& place) const;
    // `at` (where walls left the camera, `pulled` of the way in) lifted by the rise, and as far as it
    // takes to stand `min_distance` from the look point, short of any solid above it.
    glm::vec3 risen(glm::vec3 at, float pulled) const;
    void track_steadiness(float dt);
    // Fades what stands between the camera and the target now, and brings back what no longer does.
    void fade_between(float dt);
    bool is_target_part(const Collider& c) const;

    struct Fading {
        Ref<MeshRenderer> mesh;
        bool between = false;
    };
    std::vector<Fading> fading_;
    glm::vec3 last_target_{0.0f};
    float steady_heading_ = 0.0f;
    float steady_for_ = 0.0f;
    float slow_for_ = 0.0f;
    static constexpr float standing_grace = 0.2f;  // seconds slower than moving_speed before it counts as standing

    float yaw_ = 0.0f;
    Ref<GameObject> placed_for_;
    glm::vec3 eased_{0.0f};  // the eased place before walls pull it in
    float pull_ = 0.0f;      // how far walls hold the camera in from eased_, let out slowly
    bool seeking_ = false;   // swinging towards a clear way round until the heading's way clears
};

}  // namespace engine
