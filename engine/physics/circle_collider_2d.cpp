/*
 * Places a circle through the shared 2D placement; it stays round under uneven scale, so scale (2,
 * 1) doubles the radius.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape2D CircleCollider2D::world_shape() const {
    Shape2D s;
    s.kind = Shape2D::Kind::Circle;
    glm::vec2 scale;
    placement(s.center, s.axis_x, s.axis_y, scale);
    s.radius = std::abs(radius) * std::max(scale.x, scale.y);
    return s;
}

}  // namespace engine
