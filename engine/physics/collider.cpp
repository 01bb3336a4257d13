/*
 * Registers 3D colliders with the PhysicsWorld and keeps their world shape between calls. shape()
 * compares the transform's version and the setting bits with those of the last computation;
 * shape_bounds() goes through it, so the two stay in step.
 */
#include "engine/physics/collider.h"

#include <bit>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

std::uint64_t next_shape_stamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

}  // namespace

void Collider::on_enable() { world().service<PhysicsWorld>().add(*this); }

void Collider::on_disable() {
    if (auto* physics = world().find_service<PhysicsWorld>()) physics->remove(*this);
}

// Bits, not values: a NaN setting then matches itself, and -0 and +0 count as different.
Collider::Settings Collider::settings() const {
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // The casts rely on kind_ matching the concrete class: Box means BoxCollider, and everything
    // else is read as a CapsuleCollider.
    if (kind_ == Shape3D::Kind::Box) {
        const glm::vec3& s = static_cast<const BoxCollider*>(this)->size;
        return {bits(center.x), bits(center.y), bits(center.z), bits(s.x), bits(s.y), bits(s.z)};
    }
    const auto* c = static_cast<const CapsuleCollider*>(this);
    return {bits(center.x), bits(center.y), bits(center.z), bits(c->radius), bits(c->height),
            static_cast<std::uint32_t>(c->direction)};
}

const Shape3D& Collider::shape() const {
    const std::uint64_t version = transform().world_version();
    const Settings now = settings();
    if (version != kept_version_ || now != kept_settings_) {
        shape_ = world_shape();
        bounds_ = shape_.bounds();
        kept_version_ = version;
        kept_settings_ = now;
        // Stamps start at 1, so 0 never belongs to a computed shape and can mark a copy as out of
        // date.
        shape_stamp_ = next_shape_stamp();
    }
    return shape_;
}

const Aabb& Collider::shape_bounds() const {
    shape();
    return bounds_;
}

}  // namespace engine
