/*
 * Tests 2D shapes against points and each other. overlap() picks the test by the two kinds; boxes
 * are handled by projecting onto their axes, which must be unit length for the dot products to be
 * distances. Limits are inclusive throughout, and circles compare squared lengths to avoid a root.
 */
#include "engine/physics/geometry_2d.h"

#include <cmath>

namespace engine {
namespace {

glm::vec2 extent(const Shape2D& s) {
    if (s.kind == Shape2D::Kind::Circle) return glm::vec2(s.radius);
    // Half the size of the enclosing upright rectangle: a unit square turned 45 degrees gives 0.5
    // * 0.707 twice, so 0.707.
    return glm::abs(s.axis_x) * s.half.x + glm::abs(s.axis_y) * s.half.y;
}

glm::vec2 to_local(const Shape2D& box, const glm::vec2& p) {
    const glm::vec2 d = p - box.center;
    return {glm::dot(d, box.axis_x), glm::dot(d, box.axis_y)};
}

bool circle_box(const Shape2D& c, const Shape2D& box) {
    const glm::vec2 p = to_local(box, c.center);
    // q is the box point nearest the circle's center; a center inside the box clamps to itself, at
    // distance 0.
    const glm::vec2 q = glm::clamp(p, -box.half, box.half);
    return glm::dot(p - q, p - q) <= c.radius * c.radius;
}

bool box_box(const Shape2D& a, const Shape2D& b) {
    const glm::vec2 d = b.center - a.center;
    const glm::vec2 axes[4] = {a.axis_x, a.axis_y, b.axis_x, b.axis_y};
    // Two rectangles are apart exactly when their projections separate along one of these four
    // edge directions.
    for (const glm::vec2& axis : axes) {
        const float ra = std::abs(glm::dot(a.axis_x, axis)) * a.half.x + std::abs(glm::dot(a.axis_y, axis)) * a.half.y;
        const float rb = std::abs(glm::dot(b.axis_x, axis)) * b.half.x + std::abs(glm::dot(b.axis_y, axis)) * b.half.y;
        if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

}  // namespace

glm::vec2 Shape2D::bounds_min() const { return center - extent(*this); }
glm::vec2 Shape2D::bounds_max() const { return center + extent(*this); }

bool Shape2D::contains(const glm::vec2& point) const {
    if (kind == Kind::Circle) {
        const glm::vec2 d = point - center;
        return glm::dot(d, d) <= radius * radius;
    }
    const glm::vec2 p = to_local(*this, point);
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

bool overlap(const Shape2D& a, const Shape2D& b) {
    using K = Shape2D::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        const glm::vec2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (a.kind == K::Circle) return circle_box(a, b);
    if (b.kind == K::Circle) return circle_box(b, a);
    return box_box(a, b);
}

}  // namespace engine
