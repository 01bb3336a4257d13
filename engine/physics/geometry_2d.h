#pragma once
// World-space 2D shapes of 2D colliders (the x, y plane) and the tests between them.
#include <glm/glm.hpp>

namespace engine {

// An oriented rectangle (center, unit axes, half extents) or a circle (center, radius).
struct Shape2D {
    enum class Kind { Box, Circle } kind = Kind::Box;
    glm::vec2 center{0.0f};
    glm::vec2 axis_x{1.0f, 0.0f}, axis_y{0.0f, 1.0f};
    glm::vec2 half{0.5f};
    float radius = 0.5f;

    glm::vec2 bounds_min() const;
    glm::vec2 bounds_max() const;
    bool contains(const glm::vec2& point) const;
};

// Touching edges count as overlapping.
bool overlap(const Shape2D& a, const Shape2D& b);

}  // namespace engine
