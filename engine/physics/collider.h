#pragma once
// Base of the 3D colliders. A collider takes part in contacts, ray casts and presses while it is
// active and enabled: it registers with the PhysicsWorld in on_enable and leaves in on_disable
// (which also runs before destruction). Placement follows the object's world position, rotation and
// lossy scale, read afresh at every contacts phase and query.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/collider_id.h"
#include "engine/physics/geometry_3d.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    bool is_trigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    virtual Shape3D world_shape() const = 0;

    void on_enable() override;
    void on_disable() override;

    std::uint32_t collider_id() const { return id_; }

private:
    friend class PhysicsWorld;
    std::uint32_t id_ = next_collider_id();
    int slot_ = -1;
};

}  // namespace engine
