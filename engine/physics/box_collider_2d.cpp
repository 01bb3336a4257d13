/*
 * Fills a world rectangle from the shared 2D placement; the absolute size keeps its half extents
 * non-negative.
 */
#include "engine/physics/box_collider_2d.h"

namespace engine {

Shape2D BoxCollider2D::world_shape() const {
    Shape2D s;
    s.kind = Shape2D::Kind::Box;
    glm::vec2 scale;
    placement(s.center, s.axis_x, s.axis_y, scale);
    s.half = 0.5f * glm::abs(size) * scale;
    return s;
}

}  // namespace engine
