/*
 * Moves a cloud along x and wraps it round.
 */
#include "game/props/drifting_cloud.h"

#include "engine/core/world.h"

namespace game {

void DriftingCloud::update() {
    engine::Transform& t = transform();
    glm::vec3 p = t.position();
    p.x += speed * world().time().delta;
    // Subtracting the full width keeps the overshoot: by default 90.5 becomes -89.5.
    if (p.x > centre_x + span) p.x -= 2.0f * span;
    t.set_position(p);
}

}  // namespace game
