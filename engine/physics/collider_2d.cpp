/*
 * Registers 2D colliders with the PhysicsWorld and gives their shapes one common placement: world
 * center, unit axes in the x, y plane and absolute scale.
 */
#include "engine/physics/collider_2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider2D::on_enable() { world().service<PhysicsWorld>().add(*this); }

void Collider2D::on_disable() {
    if (auto* physics = world().find_service<PhysicsWorld>()) physics->remove(*this);
}

void Collider2D::placement(glm::vec2& center, glm::vec2& axis_x, glm::vec2& axis_y, glm::vec2& scale) const {
    const Transform& t = transform();
    center = glm::vec2(t.local_to_world() * glm::vec4(offset, 0.0f, 1.0f));
    // Only the turn about z counts in 2D.
    const glm::vec3 right = glm::mat3_cast(t.rotation()) * glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec2 x{right.x, right.y};
    const float len = glm::length(x);
    // An object turned 90 degrees about y has its right vector along z, with no x, y part to
    // normalize; world x then stands in.
    axis_x = len > 1e-6f ? x / len : glm::vec2(1.0f, 0.0f);
    axis_y = {-axis_x.y, axis_x.x};
    scale = glm::abs(glm::vec2(t.lossy_scale()));
}

}  // namespace engine
