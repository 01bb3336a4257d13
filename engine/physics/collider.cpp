#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::on_enable() { world().service<PhysicsWorld>().add(*this); }

void Collider::on_disable() {
    if (auto* physics = world().find_service<PhysicsWorld>()) physics->remove(*this);
}

}  // namespace engine
