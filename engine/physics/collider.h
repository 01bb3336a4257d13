#pragma once
// Base of the 3D colliders. A collider takes part in contacts, ray casts and presses while it is
// active and enabled: it registers with the PhysicsWorld in on_enable and leaves in on_disable
// (which also runs before destruction). Placement follows the object's world position, rotation and
// lossy scale as they stand at every contacts phase and query.
#include <array>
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
    // A trigger that still stops lines of sight (raycasts asking TriggerQuery::Sight): a thing
    // nobody bumps into but a camera must not look through, as a swinging door leaf.
    bool blocks_sight = false;
    glm::vec3 center{0.0f};  // in the object's local space

    // Computed from the object's placement and the settings as they are now.
    virtual Shape3D world_shape() const = 0;
    // The same shape and its bounds, kept between calls: computed again only after the object's world
    // placement or one of the collider's settings changed.
    const Shape3D& shape() const;
    const Aabb& shape_bounds() const;

    void on_enable() override;
    void on_disable() override;

    std::uint32_t collider_id() const { return id_; }

protected:
    explicit Collider(Shape3D::Kind kind) : kind_(kind) {}

private:
    friend class PhysicsWorld;
    using Settings = std::array<std::uint32_t, 6>;  // the bits of center and of the kind's own settings
    Settings settings() const;

    std::uint32_t id_ = next_collider_id();
    int slot_ = -1;
    Shape3D::Kind kind_;
    mutable Shape3D shape_;
    mutable Aabb bounds_;
    mutable Settings kept_settings_{};
    mutable std::uint64_t kept_version_ = 0;  // the transform's world_version() then; it starts at 1
    mutable std::uint64_t shape_stamp_ = 0;   // new, unique across colliders, at every computation
};

}  // namespace engine
