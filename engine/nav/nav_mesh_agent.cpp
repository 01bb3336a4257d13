/*
 * Keeps one agent's path and walks it. Setting a destination only snaps the point to the mesh and
 * marks a plan as pending; the next step() asks the mesh for corners, then moves, brakes and turns
 * the object along them. Positions in here lie on the mesh surface: base_offset is taken off when
 * the transform is read and added back when it is written. The remembered last position and the
 * mesh generation of the plan tell step() when a path is out of date.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr float same_point = 1e-3f;     // metres: closer than this counts as the same place
constexpr float arrive_slack = 1e-4f;

float horizontal_distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

glm::vec3 NavMeshAgent::surface_position() const { return transform().position() - glm::vec3(0.0f, base_offset, 0.0f); }

void NavMeshAgent::awake() { world().service<NavMesh>(); }

void NavMeshAgent::on_enable() {
    last_position_ = surface_position();
    world().service<NavMesh>().add_agent(this);
}

void NavMeshAgent::on_disable() {
    // Clearing has_destination_ here means that the same target set after re-enabling is planned
    // afresh.
    reset_path();
    if (NavMesh* mesh = world().find_service<NavMesh>()) mesh->remove_agent(this);
}

void NavMeshAgent::on_destroy() {
    if (NavMesh* mesh = world().find_service<NavMesh>()) mesh->remove_agent(this);
}

bool NavMeshAgent::set_destination(const glm::vec3& target) {
    if (!is_active_and_enabled()) return false;
    NavMesh* mesh = world().find_service<NavMesh>();
    if (!mesh || !mesh->is_built()) return false;
    std::optional<glm::vec3> snapped;
    // Bitwise comparison, so only an exactly repeated target on an unchanged mesh reuses the
    // stored point; a tiny difference merely costs another search.
    if (snap_generation_ == mesh->generation() && std::memcmp(&snap_target_, &target, sizeof target) == 0) {
        snapped = snap_point_;
    } else {
        snapped = mesh->closest_point(target);
        // Returns before anything is stored, so a target off the mesh leaves the current path and
        // destination as they were.
        if (!snapped) return false;
        snap_target_ = target;
        snap_point_ = *snapped;
        snap_generation_ = mesh->generation();
    }
    // Callers set their destination every frame: keep the plan (and path_pending() false) unless
    // something changed. An agent that already arrived and was not moved stays arrived.
    if (has_destination_ && glm::distance(*snapped, destination_) < same_point && generation_ == mesh->generation() &&
        (pending_ || has_path() ||
         horizontal_distance(surface_position(), path_end_) <= std::max(stopping_distance, 0.0f) + 0.05f))
        return true;
    destination_ = *snapped;
    has_destination_ = true;
    pending_ = true;
    return true;
}

float NavMeshAgent::remaining_distance() const {
    // Infinity keeps a test such as "remaining <= x" from reporting arrival before the path is
    // known.
    if (pending_) return std::numeric_limits<float>::infinity();
    if (corners_.empty()) return 0.0f;
    // Straight to the next corner, then corner to corner: 1 m to the next one and legs of 2 m and
    // 3 m behind it give 6 m. Needs next_ to be a valid index whenever corners_ is not empty.
    float d = glm::distance(surface_position(), corners_[next_]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i) d += glm::distance(corners_[i - 1], corners_[i]);
    return d;
}

glm::vec3 NavMeshAgent::steering_target() const { return corners_.empty() ? surface_position() : corners_[next_]; }

std::vector<glm::vec3> NavMeshAgent::path_corners() const {
    if (corners_.empty()) return {};
    return {corners_.begin() + static_cast<std::ptrdiff_t>(next_), corners_.end()};
}

void NavMeshAgent::reset_path() {
    corners_.clear();
    next_ = 0;
    pending_ = false;
    has_destination_ = false;
    status_ = NavPathStatus::Invalid;
    velocity_ = glm::vec3(0.0f);
    current_speed_ = 0.0f;
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    NavMesh* mesh = world().find_service<NavMesh>();
    if (!mesh) return false;
    const std::optional<glm::vec3> snapped = mesh->closest_point(position);
    if (!snapped) return false;
    // Only after the snap has succeeded, so a failed warp keeps the path.
    reset_path();
    transform().set_position(*snapped + glm::vec3(0.0f, base_offset, 0.0f));
    // Without this the next step() would take the jump for a move made by someone else.
    last_position_ = *snapped;
    return true;
}

void NavMeshAgent::plan(NavMesh& mesh) {
    pending_ = false;
    corners_.clear();
    next_ = 0;
    // Recorded even when no path is found, so that the plan counts as made for this mesh.
    generation_ = mesh.generation();
    NavPath path = mesh.calculate_path(surface_position(), destination_);
    status_ = path.status;
    if (path.status == NavPathStatus::Invalid) {
        velocity_ = glm::vec3(0.0f);
        current_speed_ = 0.0f;
        // One message per run of failures: a caller that sets its destination every frame makes
        // each step plan again.
        if (!off_mesh_logged_)
            log_error("navigation agent '" + name() + "' found no path: it is not on the navigation mesh");
        off_mesh_logged_ = true;
        return;
    }
    off_mesh_logged_ = false;
    corners_ = std::move(path.corners);
    // Relies on a path that is not Invalid having at least one corner. With a single corner next_
    // stays 0 instead of running past the end.
    next_ = std::min<std::size_t>(1, corners_.size() - 1);  // corner 0 is where the agent stands
    path_end_ = corners_.back();
}

void NavMeshAgent::turn_towards(const glm::vec3& direction, float dt) {
    if (glm::length(glm::vec2(direction.x, direction.z)) < 1e-4f) return;
    const glm::vec3 f = transform().forward();
    const float current = glm::degrees(std::atan2(f.x, f.z));
    const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
    // Brings the difference into -180..180 so the agent turns the short way: from 170 to -170
    // degrees the raw -340 becomes +20.
    float delta = std::remainder(wanted - current, 360.0f);
    const float max_turn = std::max(angular_speed, 0.0f) * dt;
    delta = std::clamp(delta, -max_turn, max_turn);
    // The new rotation is yaw alone, so pitch or roll on the object is lost.
    transform().set_rotation(glm::angleAxis(glm::radians(current + delta), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void NavMeshAgent::step(float dt) {
    NavMesh* mesh = world().find_service<NavMesh>();
    if (!mesh) return;
    glm::vec3 pos = surface_position();
    // The tolerance absorbs the rounding from adding and removing base_offset. Changing
    // base_offset by more than that also counts as a move.
    const bool moved_by_others = glm::distance(pos, last_position_) > same_point;
    const bool mesh_changed = generation_ != mesh->generation();
    // Comes before the is_stopped test, so a halted agent still gets its path planned.
    if (pending_ || (has_path() && (moved_by_others || mesh_changed))) plan(*mesh);
    last_position_ = pos;
    if (corners_.empty() || is_stopped) {
        velocity_ = glm::vec3(0.0f);
        current_speed_ = 0.0f;
        return;
    }
    if (dt <= 0.0f) return;  // time stands still: the agent holds, velocity and all

    const float to_go = remaining_distance() - std::max(stopping_distance, 0.0f);
    float moved = 0.0f;
    glm::vec3 direction = transform().forward();
    if (to_go > arrive_slack) {
        float wanted = std::max(speed, 0.0f);
        if (acceleration > 0.0f) {
            // The highest speed that can still brake to zero in the distance left, from v² = 2ad.
            // With acceleration 8 and 0.25 m to go that is 2 m/s; a top speed of 3.5 begins to
            // fall at about 0.77 m.
            if (auto_braking) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * to_go));
            current_speed_ = current_speed_ < wanted ? std::min(wanted, current_speed_ + acceleration * dt) : wanted;
        } else {
            current_speed_ = wanted;
        }
        // Capped at the distance left, so a long frame cannot overshoot the stopping point.
        float left = std::min(current_speed_ * dt, to_go);
        moved = left;
        // One step may pass several corners: with 0.5 m to move and a corner 0.3 m away, the other
        // 0.2 m is spent on the next leg.
        while (left > 0.0f) {
            const glm::vec3 segment = corners_[next_] - pos;
            const float length = glm::length(segment);
            if (length > left) {
                direction = segment / length;
                pos += direction * left;
                break;
            }
            if (length > 0.0f) direction = segment / length;
            pos = corners_[next_];
            left -= length;
            if (next_ + 1 >= corners_.size()) break;
            ++next_;
        }
    }
    const bool arrived = to_go - moved <= arrive_slack;
    if (arrived) {
        velocity_ = glm::vec3(0.0f);
        current_speed_ = 0.0f;
        // An agent halted short by stopping_distance keeps its corners, so has_path() stays true
        // and a later push makes it plan again.
        if (glm::distance(pos, path_end_) <= same_point) corners_.clear();
    } else {
        velocity_ = direction * current_speed_;
    }
    transform().set_position(pos + glm::vec3(0.0f, base_offset, 0.0f));
    last_position_ = pos;
    if (update_rotation && !arrived) turn_towards(direction, dt);
}

}  // namespace engine
