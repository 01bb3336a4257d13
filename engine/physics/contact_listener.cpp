/*
 * Both accessors read through the other side's collider, so they need a Collision whose pointer is
 * set.
 */
#include "engine/physics/contact_listener.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

GameObject& Collision::game_object() const { return collider->game_object(); }
const std::string& Collision::tag() const { return collider->game_object().tag(); }

}  // namespace engine
