#pragma once
// Moves its object along a path on the world's NavMesh. A new destination is planned in the next
// FramePhase::Animation (path_pending() until then); the agent then follows the path's corners with
// game time, accelerating, braking towards the end and turning its object towards its motion.
// Disabling the agent (or deactivating its object) stops it where it is and drops its path.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;            // metres per second, top speed
    float acceleration = 8.0f;     // metres per second squared; 0 or less changes speed at once
    float angular_speed = 120.0f;  // degrees per second
    float stopping_distance = 0.0f;
    float radius = 0.5f;           // informational: the mesh is built for NavMeshSettings::agent_radius
    float base_offset = 0.0f;      // the object sits this far above the mesh surface
    bool auto_braking = true;
    bool update_rotation = true;
    bool is_stopped = false;       // holds the agent on its path without dropping it

    // False (nothing changes) when the agent is not active and enabled, there is no mesh or the
    // point is not near it. Setting the same destination again keeps the current path.
    bool set_destination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    bool path_pending() const { return pending_; }
    bool has_path() const { return !corners_.empty(); }
    NavPathStatus path_status() const { return status_; }
    // Along the rest of the path; infinity while a path is pending, 0 with no path.
    float remaining_distance() const;
    // The corner the agent is heading for; its own position on the mesh when it has no path.
    glm::vec3 steering_target() const;
    glm::vec3 velocity() const { return velocity_; }
    // The rest of the path, starting with the steering target.
    std::vector<glm::vec3> path_corners() const;

    void reset_path();
    // Places the agent on the mesh point nearest `position`, dropping its path.
    bool warp(const glm::vec3& position);

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    friend class NavMesh;
    void step(float dt);
    void plan(NavMesh& mesh);
    void turn_towards(const glm::vec3& direction, float dt);
    glm::vec3 surface_position() const;

    glm::vec3 destination_{0.0f};
    bool has_destination_ = false;
    bool pending_ = false;
    NavPathStatus status_ = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners_;  // corners_[next_] onwards are still ahead
    std::size_t next_ = 0;
    glm::vec3 path_end_{0.0f};
    glm::vec3 velocity_{0.0f};
    float current_speed_ = 0.0f;
    glm::vec3 last_position_{0.0f};  // where the agent left its object: other moves trigger a new plan
    int generation_ = -1;
    bool off_mesh_logged_ = false;
    // The last target asked for and its closest mesh point, on mesh generation `snap_generation_`:
    // callers ask for the same target every frame, and the search gives the same point each time.
    glm::vec3 snap_target_{0.0f}, snap_point_{0.0f};
    int snap_generation_ = -1;
};

}  // namespace engine
