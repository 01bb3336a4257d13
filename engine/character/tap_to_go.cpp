/*
 * Turns a tap into a walk: update() pairs a press with its release, target_at() finds the place in
 * the world under the press, go_to() asks the nav mesh for corners and steer() pushes the input
 * towards the next corner. path_ is the state they share: while it holds corners a walk is on, and
 * clearing it ends the walk. Distances along the walk are measured on the ground plane, so a
 * difference in height delays neither a corner nor the arrival.
 */
#include "engine/character/tap_to_go.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/character/third_person_controller.h"
#include "engine/character/third_person_input.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/ui_query.h"

namespace engine {
namespace {

float flat_distance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

ThirdPersonInput* TapToGo::steering() const {
    if (ThirdPersonInput* i = input.get()) return i;
    return game_object().get_component<ThirdPersonInput>();
}

// Writes `out` only when it returns true. The checks run from the screen inwards: UI first, then
// listed 3D nodes, then the ray into the physics world.
bool TapToGo::target_at(glm::vec2 p, glm::vec3& out) {
    if (Input* in = world().find_service<Input>(); in && in->pointer_captured()) return false;
    if (!raycast_all(world(), p).empty()) return false;  // the UI takes it
    if (ScreenTree* tree = world().find_service<ScreenTree>()) {
        const std::vector<ScreenNode>& nodes = tree->nodes();
        // 3D nodes run far to near: the nearest under the tap wins.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            const ScreenNode& n = *it;
            if (!n.in_world || !n.rect.contains(p) || !n.object) continue;
            const bool arrow = n.role == ScreenRole::Guide && n.pointing != glm::vec2(0.0f);
            if (n.role == ScreenRole::Marker || arrow) {
                // A set destination wins over the node's own place. Without one, an arrow is
                // passed over and the search goes on to the nodes behind it, while a marker falls
                // through to its own position.
                if (const GameObject* d = destination.get()) {
                    out = d->transform().position();
                    return true;
                }
                if (arrow) continue;
                out = n.object->transform().position();
                return true;
            }
            if (n.role == ScreenRole::Guide) {
                out = n.object->transform().position();
                return true;
            }
        }
    }
    const Camera* cam = Camera::main(world());
    PhysicsWorld* physics = world().find_service<PhysicsWorld>();
    if (!cam || !physics) return false;
    const auto hit = physics->raycast(cam->screen_point_to_ray(p, world().service<Screen>().size),
                                      std::numeric_limits<float>::max(), TriggerQuery::Ignore);
    // For a unit normal, 0.7 lets through faces tilted up to about 45 degrees: a 30 degree slope
    // has y = 0.87 and passes, a 60 degree one has 0.5 and is refused.
    if (!hit || hit->normal.y < ground_normal_y) return false;
    out = hit->point;
    return true;
}

// Each failure returns before path_ is assigned, so a refused target leaves a walk already under
// way as it was.
bool TapToGo::go_to(glm::vec3 point) {
    const NavMesh* nav = world().find_service<NavMesh>();
    if (!nav) return false;
    // A place just off the mesh (the foot of a wall) walks as near as the mesh goes.
    NavPath found = nav->calculate_path(transform().position(), point);
    if (found.status == NavPathStatus::Invalid) return false;
    std::vector<glm::vec3> corners = std::move(found.corners);
    if (corners.empty()) return false;
    corners.erase(corners.begin());  // the start, where the character stands
    if (corners.empty()) return false;
    path_ = std::move(corners);
    // Headway starts afresh with the new path; a best distance kept from a shorter walk would make
    // this one look stuck.
    best_left_ = flat_distance(transform().position(), path_.back());
    no_headway_ = 0.0f;
    on_walk.invoke(path_.back());
    steer();
    return true;
}

void TapToGo::stop() {
    // With no walk on, the input is left alone, so a needless stop() does not zero a move that
    // came from elsewhere.
    if (path_.empty()) return;
    path_.clear();
    if (ThirdPersonInput* i = steering()) i->set_move(glm::vec2(0.0f));
}

void TapToGo::on_disable() {
    path_.clear();
    // Forgets a half-finished press, so a release after enabling again does not count as a tap.
    press_counts_ = false;
}

void TapToGo::update() {
    ThirdPersonInput* in_steer = steering();
    // Clears the path rather than calling stop(): stop() would set a zero move, and a move set by
    // code blocks the device read until the controller's next step.
    if (!path_.empty() && in_steer && in_steer->devices_steering()) path_.clear();  // the child takes over

    const Input& in = world().service<Input>();
    const double now = world().time().real_time;
    // The press is handled before the release, so both arriving in one frame still make a tap.
    if (in.pointer_down()) {
        press_counts_ = true;
        press_at_ = in.pointer_position();
        press_time_ = now;
    }
    if (in.pointer_up() && press_counts_) {
        press_counts_ = false;
        glm::vec3 to;
        // The target is taken at the press point, so a finger that slides a few pixels before
        // lifting does not shift it.
        if (now - press_time_ <= tap_seconds && glm::distance(in.pointer_position(), press_at_) <= tap_pixels &&
            target_at(press_at_, to))
            go_to(to);
    }
    if (!path_.empty()) steer();
}

void TapToGo::steer() {
    ThirdPersonInput* in = steering();
    const ThirdPersonController* controller = in ? in->controller.get() : nullptr;
    if (!controller) {
        path_.clear();
        return;
    }
    const glm::vec3 at = transform().position();
    const float left = flat_distance(at, path_.back());
    if (left <= arrive_distance) {
        stop();
        return;
    }
    const float dt = world().time().delta;
    // Only a gain of more than 5 cm on the best distance counts as headway: from a best of 4.00,
    // 3.97 lets the timer run on and 3.94 resets it. This keeps jitter against a wall from passing
    // for progress.
    if (left < best_left_ - 0.05f) {
        best_left_ = left;
        no_headway_ = 0.0f;
    } else if ((no_headway_ += dt) > stuck_seconds) {
        stop();
        return;
    }
    while (path_.size() > 1 && flat_distance(at, path_.front()) <= corner_distance) path_.erase(path_.begin());
    // The loop above leaves at least one corner, so front() is valid here; the last one is
    // finished by the arrival test instead.
    glm::vec3 d = path_.front() - at;
    d.y = 0.0f;
    // Normalizing a zero-length direction would give non-finite values.
    if (glm::length(d) < 1e-4f) return;
    d = glm::normalize(d);
    // As a stick would be held: in the frame the controller walks in.
    const glm::vec3 fwd = controller->forward_direction();
    const glm::vec3 right{fwd.z, 0.0f, -fwd.x};
    // The reverse of what the controller's step does with move. With fwd = (1,0,0), right is
    // (0,0,-1), and a corner towards +x gives (0,1): stick straight forward.
    in->set_move({glm::dot(d, right), glm::dot(d, fwd)});
}

}  // namespace engine
