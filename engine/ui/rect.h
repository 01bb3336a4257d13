#pragma once
// An axis-aligned rectangle: `min` is its lowest corner in the space it is given in (bottom-left in
// canvas units, top-left in screen pixels).
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included, so a tap on the border of two touching rects hits both.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool overlaps(const Rect& o) const {
        return min.x < o.min.x + o.size.x && o.min.x < min.x + size.x && min.y < o.min.y + o.size.y &&
               o.min.y < min.y + size.y;
    }
};

// A rect as it lies on screen, turned (and scaled) with its Transform: the corner that is top-left
// when upright, and its full top and left edges from there. Pixels, origin top-left.
struct ScreenFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 right{0.0f};
    glm::vec2 down{0.0f};

    glm::vec2 center() const { return origin + (right + down) * 0.5f; }
    // The edges do not run along the screen's axes (beyond rounding crumbs).
    bool turned() const {
        const float crumb = 1e-5f * (std::abs(right.x) + std::abs(down.y));
        return std::abs(right.y) > crumb || std::abs(down.x) > crumb || right.x < 0.0f || down.y < 0.0f;
    }
    // The same rect standing upright about its centre: its edges' lengths along x and y.
    Rect upright() const {
        const glm::vec2 size{glm::length(right), glm::length(down)};
        return {center() - size * 0.5f, size};
    }
    // From the upright rect's frame to the screen: the turn about the centre.
    glm::vec2 turn_vector(glm::vec2 v) const {
        const float w = glm::length(right), h = glm::length(down);
        return (w > 0.0f ? right / w : glm::vec2(1.0f, 0.0f)) * v.x + (h > 0.0f ? down / h : glm::vec2(0.0f, 1.0f)) * v.y;
    }
    glm::vec2 turn_point(glm::vec2 p) const { return center() + turn_vector(p - center()); }
    Rect bounds() const {
        const glm::vec2 far = origin + right + down;
        const glm::vec2 lo = glm::min(glm::min(origin, far), glm::min(origin + right, origin + down));
        const glm::vec2 hi = glm::max(glm::max(origin, far), glm::max(origin + right, origin + down));
        return {lo, hi - lo};
    }
};

}  // namespace engine
