/*
 * Places a camera behind its target in two stages: eased_ follows the ideal place smoothly and
 * ignores walls, then pull_ shortens the line from the look point to it. Keeping the two apart
 * lets walls act at once while the motion stays smooth. late_update turns the yaw first, then
 * eases, then probes for walls, then lifts and aims. Its first run for a target goes through snap
 * instead, which sets the state that later frames build on.
 */
#include "engine/character/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

glm::vec3 FollowCamera::look_point() const {
    return target->transform().position() + glm::vec3(0.0f, look_height, 0.0f);
}

// Yaw 0 faces +z, so the camera stands on the -z side of the target; yaw 90 puts it on the -x
// side.
glm::vec3 FollowCamera::unblocked_position(float yaw_degrees) const {
    const float y = glm::radians(yaw_degrees);
    const glm::vec3 behind{-std::sin(y), 0.0f, -std::cos(y)};
    return target->transform().position() + glm::vec3(0.0f, height, 0.0f) + behind * distance;
}

// Returns the full length when nothing is in the way, walls are ignored or there is no physics
// world, so callers can compare the result with the length they asked for.
float FollowCamera::clear_distance(const glm::vec3& place) const {
    const glm::vec3 from = look_point();
    const glm::vec3 to_place = place - from;
    const float len = glm::length(to_place);
    if (!avoid_walls || len < 1e-4f) return len;
    PhysicsWorld* physics = world().find_service<PhysicsWorld>();
    if (!physics) return len;
    const glm::vec3 dir = to_place / len;
    float near_plane = 0.0f;
    if (const auto* cam = game_object().get_component<Camera>()) near_plane = cam->near_plane;
    const float margin = wall_margin + near_plane;
    // Rays starting inside a collider do not hit it, so the target's own capsule is passed over.
    glm::vec3 side = glm::cross(dir, glm::vec3(0.0f, 1.0f, 0.0f));
    // Looking straight up or down, the cross product vanishes and cannot be normalised, so a fixed
    // side is used.
    side = glm::length(side) < 1e-4f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::normalize(side);
    const glm::vec3 up = glm::cross(side, dir);
    const glm::vec3 offsets[] = {glm::vec3(0.0f), side, -side, up, -up};
    float clear = len;
    for (const glm::vec3& o : offsets) {
        // The ray runs past the place by the margin, so a wall just behind it counts too. With a
        // margin of 0.3, a hit at 3.0 leaves 2.7 clear. The nearest of the five results wins.
        const auto hit = physics->raycast(Ray{from + o * probe_radius, dir}, len + margin, TriggerQuery::Sight);
        if (hit) clear = std::min(clear, std::max(0.0f, hit->distance - margin));
    }
    return clear;
}

// pulled is a share from 0 to 1: with rise_when_close at 1.2, a camera held halfway in rises 0.6,
// or less under a ceiling. The margin is kept from the ceiling as it is from walls.
glm::vec3 FollowCamera::risen(glm::vec3 at, float pulled) const {
    const float lift = rise_when_close * std::clamp(pulled, 0.0f, 1.0f);
    if (!avoid_walls || lift < 1e-3f) return at;
    float clear = lift;
    if (PhysicsWorld* physics = world().find_service<PhysicsWorld>()) {
        float near_plane = 0.0f;
        if (const auto* cam = game_object().get_component<Camera>()) near_plane = cam->near_plane;
        const float margin = wall_margin + near_plane;
        if (const auto hit = physics->raycast(Ray{at, glm::vec3(0.0f, 1.0f, 0.0f)}, lift + margin, TriggerQuery::Sight))
            clear = std::max(0.0f, hit->distance - margin);
    }
    return at + glm::vec3(0.0f, std::min(lift, clear), 0.0f);
}

glm::vec3 FollowCamera::wanted_position() const {
    if (!target) return transform().position();
    const glm::vec3 place = unblocked_position();
    const glm::vec3 from = look_point();
    const float len = glm::length(place - from);
    if (len < 1e-4f) return place;
    const float clear = clear_distance(place);
    return risen(from + (place - from) / len * clear, 1.0f - clear / len);
}

// A yaw is good enough when its clear distance reaches clear_share of the full one, so a slight
// obstruction does not send the camera round.
std::optional<float> FollowCamera::clear_yaw_near(float heading) const {
    const float wanted = glm::length(unblocked_position(heading) - look_point());
    auto clear_from = [&](float yaw) { return clear_distance(unblocked_position(yaw)) >= clear_share * wanted; };
    if (clear_from(heading)) return heading;
    // Nearest the heading first, on the side the camera already stands on first.
    const float side = std::remainder(yaw_ - heading, 360.0f) >= 0.0f ? 1.0f : -1.0f;
    // With heading 0 and the camera at yaw 50, the order is 30, -30, 60, -60 and so on up to 180.
    // The result may lie outside 0 to 360, which late_update's use of remainder allows for.
    for (float step = 30.0f; step <= 180.0f; step += 30.0f)
        for (float sign : {side, -side})
            if (clear_from(heading + sign * step)) return heading + sign * step;
    return std::nullopt;
}

// Uses the current yaw_ and drops any smoothing or search in progress. Recording placed_for_ stops
// the next late_update from placing the camera afresh.
void FollowCamera::snap() {
    if (!target) return;
    eased_ = unblocked_position();
    pull_ = 0.0f;
    seeking_ = false;
    transform().set_position(wanted_position());
    transform().look_at(look_point());
    placed_for_ = target;
}

void FollowCamera::late_update() {
    const GameObject* t = target.get();
    if (!t) return;
    if (placed_for_.get() != t) {
        const float heading = t->transform().euler_angles().y;
        yaw_ = heading;
        if (seek_clear_view && avoid_walls) yaw_ = clear_yaw_near(heading).value_or(heading);
        snap();
        return;
    }
    const float dt = world().time().delta;
    if (dt <= 0.0f) return;
    if (heading_follow > 0.0f) {
        // Held in by a wall (as the target turns in a doorway), it swings round behind it sooner.
        const float held = pull_ / std::max(glm::length(eased_ - look_point()), 1e-3f);
        const float rate = heading_follow * (1.0f + catch_up_when_close * std::clamp(held, 0.0f, 1.0f));
        const float heading = t->transform().euler_angles().y;
        float goal = heading;
        // A search starts above half but, once seeking_, goes on below it. Otherwise the camera
        // would turn back as soon as the new yaw freed it, and swing to and fro.
        if (seek_clear_view && avoid_walls && (seeking_ || held > 0.5f)) {
            const std::optional<float> clear = clear_yaw_near(heading);
            goal = clear.value_or(heading);
            seeking_ = clear && *clear != heading;
            if (clear && held > cut_when_held) {
                // Right against the target's head: cut to the clear place rather than swing round there.
                yaw_ = goal;
                eased_ = unblocked_position();
                pull_ = 0.0f;
            }
        }
        // remainder takes the short way round: from 350 to 10 it turns +20, not -340. The
        // exponential makes the easing independent of the frame rate.
        yaw_ += std::remainder(goal - yaw_, 360.0f) * (1.0f - std::exp(-rate * dt));
    }
    const float k = position_smoothing > 0.0f ? 1.0f - std::exp(-position_smoothing * dt) : 1.0f;
    eased_ = glm::mix(eased_, unblocked_position(), k);
    const glm::vec3 from = look_point();
    const glm::vec3 to_eased = eased_ - from;
    const float len = glm::length(to_eased);
    // With the eased place on the look point there is no direction to probe or look along.
    if (len < 1e-4f) {
        transform().set_position(eased_);
        return;
    }
    // Pulled in at once by a wall; let out again gently once the way is clear.
    const float out = return_speed > 0.0f ? std::exp(-return_speed * dt) : 0.0f;
    // The larger value wins: a new wall raises pull_ in the same frame, while an old pull only
    // decays. With len 4 and 2.7 clear, it becomes at least 1.3.
    pull_ = std::max(len - clear_distance(eased_), pull_ * out);
    if (pull_ < 1e-3f) pull_ = 0.0f;
    const float reach = std::max(0.0f, len - pull_);
    transform().set_position(risen(from + to_eased / len * reach, pull_ / len));
    transform().look_at(from);
}

}  // namespace engine
