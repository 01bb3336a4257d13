/*
 * Decides in two steps: physics names the collider at the point, then a UI raycast can still veto
 * it.
 */
#include "game/minigames/lock/pointer_over.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_query.h"

namespace game {

bool pointer_over(const engine::Collider2D& collider) {
    engine::World& world = collider.world();
    const auto* input = world.find_service<engine::Input>();
    if (!input) return false;
    const glm::vec2 at = input->pointer_position();
    if (world.service<engine::PhysicsWorld>().overlap_point(at) != &collider) return false;
    const engine::GameObject* top = engine::raycast_top(world, at);
    // Pictures on the collider's own root canvas do not block it, and neither does a raycast that
    // finds nothing.
    return !top || engine::Canvas::root_of(*top) == engine::Canvas::root_of(collider.game_object());
}

}  // namespace game
