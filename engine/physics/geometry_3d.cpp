/*
 * Computes penetration between capsules and oriented boxes, and ray hits on either. penetrate()
 * chooses the test by kind and keeps one convention: the normal points from the second shape
 * towards the first. Box axes must be orthonormal, since their transpose serves as the inverse
 * when points go into local space. With a positive margin, pairs separated by less than it are
 * reported too, with a negative depth. Ray directions must be unit length, as the sphere test
 * relies on it and distances are measured in it.
 */
#include "engine/physics/geometry_3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

glm::vec3 any_perpendicular_up() { return {0.0f, 1.0f, 0.0f}; }

// Where a capsule's segment never comes nearer a box going from its start to its end (an upright
// capsule standing on a floor), the search in capsule_box keeps the lower third every time and ends
// where this same loop ends.
float search_keeping_the_start() {
    static const float t = [] {
        // Must repeat the steps and limits of the loop in capsule_box. Each round keeps two
        // thirds, so the width drops below 1e-6 after 35 rounds and t ends near 3e-7, not at 0.
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) hi = hi - (hi - lo) / 3.0f;
        return 0.5f * (lo + hi);
    }();
    return t;
}

// True when the squared distance from pa + (pb - pa) * t to the box of half sizes `h`, computed as
// capsule_box computes it, never falls as t grows. Rounding keeps each coordinate moving one way
// (float sums and products are monotonic), so it is enough that no coordinate moves towards the box
// from outside it: one that does not move at all (an upright capsule beside a wall) adds the same
// every time, one that grows must start at or above the box's low face, one that falls at or below
// its high face. False for NaNs.
bool distance_never_falls(const glm::vec3& pa, const glm::vec3& pb, const glm::vec3& h) {
    // With h.x = 1, a segment going from x = 2 to x = 3 passes, since it only moves away; one from
    // x = -2 to x = 0 fails, since it first comes nearer.
    const glm::vec3 d = pb - pa;
    for (int i = 0; i < 3; ++i) {
        const bool ok = d[i] == 0.0f || (d[i] > 0.0f ? pa[i] >= -h[i] : (d[i] < 0.0f && pa[i] <= h[i]));
        if (!ok) return false;
    }
    return true;
}

// Capsule (first) against an oriented box (second).
std::optional<Penetration> capsule_box(const Shape3D& cap, const Shape3D& box, float margin) {
    const glm::mat3 to_local = glm::transpose(box.axes);
    const glm::vec3 pa = to_local * (cap.a - box.center);
    const glm::vec3 pb = to_local * (cap.b - box.center);
    const glm::vec3 h = box.half;
    auto point_at = [&](float t) { return pa + (pb - pa) * t; };
    auto dist2 = [&](float t) {
        const glm::vec3 p = point_at(t);
        // Clamping gives the nearest box point; for p inside the box that is p itself, at distance
        // 0.
        const glm::vec3 q = glm::clamp(p, -h, h);
        return glm::dot(p - q, p - q);
    };
    // The distance from a segment to a convex box is convex along the segment.
    float t = search_keeping_the_start();
    if (!distance_never_falls(pa, pb, h)) {
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
            const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
            // Ties drop the upper third. The shortcut depends on this: where the distance never
            // falls, the loop would always keep the start.
            if (dist2(m1) <= dist2(m2))
                hi = m2;
            else
                lo = m1;
        }
        t = 0.5f * (lo + hi);
    }
    const glm::vec3 p = point_at(t);
    const glm::vec3 q = glm::clamp(p, -h, h);
    const float d = std::sqrt(dist2(t));
    Penetration out;
    if (d > kTiny) {
        // With radius 0.5, a distance of 0.3 gives depth 0.2; a distance of 0.55 is reported only
        // with a margin above 0.05, at depth -0.05.
        if (d >= cap.radius + margin) return std::nullopt;
        out.normal = box.axes * ((p - q) / d);
        out.depth = cap.radius - d;
        out.point = box.center + box.axes * q;
        return out;
    }
    // The segment reaches into the box: push out along the face needing the least travel.
    float best = std::numeric_limits<float>::max();
    glm::vec3 local_normal{0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const float smin = std::min(pa[i], pb[i]), smax = std::max(pa[i], pb[i]);
        // Travel until the whole capsule clears a face. With h 1, a segment spanning 0.5 to 3 and
        // radius 0.5, up is 1 - 0.5 + 0.5 = 1 and down is 3 + 1 + 0.5 = 4.5, so up wins.
        const float up = h[i] - smin + cap.radius, down = smax + h[i] + cap.radius;
        // Strict comparisons keep the earlier candidate on a tie: x before y before z, and plus
        // before minus.
        if (up < best) {
            best = up;
            local_normal = glm::vec3(0.0f);
            local_normal[i] = 1.0f;
        }
        if (down < best) {
            best = down;
            local_normal = glm::vec3(0.0f);
            local_normal[i] = -1.0f;
        }
    }
    out.normal = box.axes * local_normal;
    out.depth = best;
    out.point = box.center + box.axes * q;
    return out;
}

// Finds the nearest points of the two segments, then treats the capsules as spheres around those
// points.
std::optional<Penetration> capsule_capsule(const Shape3D& c1, const Shape3D& c2, float margin) {
    const glm::vec2 st = closest_segment_params(c1.a, c1.b, c2.a, c2.b);
    const glm::vec3 p1 = c1.a + (c1.b - c1.a) * st.x;
    const glm::vec3 p2 = c2.a + (c2.b - c2.a) * st.y;
    const float d = glm::length(p1 - p2);
    const float reach = c1.radius + c2.radius;
    if (d >= reach + margin) return std::nullopt;
    Penetration out;
    // Crossing segments give no direction to push along, so up stands in and the division by a
    // tiny d is avoided.
    out.normal = d > kTiny ? (p1 - p2) / d : any_perpendicular_up();
    out.depth = reach - d;
    out.point = p2 + out.normal * c2.radius;
    return out;
}

// Separating axis test over up to 15 directions: three face normals of each box and nine cross
// products of their edges. One separating direction ends it; otherwise the direction of least
// overlap becomes the normal.
std::optional<Penetration> box_box(const Shape3D& b1, const Shape3D& b2, float margin) {
    const glm::vec3 d = b1.center - b2.center;
    float best = std::numeric_limits<float>::max();
    glm::vec3 best_axis{0.0f, 1.0f, 0.0f};
    auto test = [&](glm::vec3 axis) {
        const float len = glm::length(axis);
        if (len < 1e-5f) return true;  // parallel edges: a face axis covers it
        // A cross product of unit edges is shorter than 1 unless they are perpendicular; without
        // this its overlap could not be compared with the others.
        axis /= len;
        float r1 = 0.0f, r2 = 0.0f;
        for (int i = 0; i < 3; ++i) {
            r1 += std::abs(glm::dot(b1.axes[i], axis)) * b1.half[i];
            r2 += std::abs(glm::dot(b2.axes[i], axis)) * b2.half[i];
        }
        const float proj = glm::dot(d, axis);
        const float overlap = r1 + r2 - std::abs(proj);
        // A gap counts as negative overlap: with margin 0.1, a gap of 0.05 passes as -0.05. With
        // margin 0, boxes that merely touch are rejected.
        if (overlap <= -margin) return false;
        if (overlap < best) {
            best = overlap;
            // d runs from the second center to the first, so the sign of proj turns the axis
            // towards the first box.
            best_axis = proj < 0.0f ? -axis : axis;
        }
        return true;
    };
    // Face axes go first, so an edge axis replaces one only when its overlap is strictly smaller.
    for (int i = 0; i < 3; ++i)
        if (!test(b1.axes[i]) || !test(b2.axes[i])) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(b1.axes[i], b2.axes[j]))) return std::nullopt;
    Penetration out;
    out.normal = best_axis;
    out.depth = best;
    out.point = 0.5f * (b1.center + b2.center);
    return out;
}

// Clips the ray against the three pairs of faces: t0 is the latest entry and t1 the earliest exit.
// For a box from -1 to 1 and an origin at x = -3 heading along +x, t0 is 2 and t1 is 4.
std::optional<RayShapeHit> ray_box(const Shape3D& box, const glm::vec3& origin, const glm::vec3& dir, float max_d) {
    const glm::mat3 to_local = glm::transpose(box.axes);
    const glm::vec3 o = to_local * (origin - box.center);
    const glm::vec3 v = to_local * dir;
    float t0 = -std::numeric_limits<float>::max(), t1 = std::numeric_limits<float>::max();
    glm::vec3 n{0.0f};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them: it misses unless it runs between them,
        // and dividing by v[i] would be meaningless.
        if (std::abs(v[i]) < 1e-9f) {
            if (o[i] < -box.half[i] || o[i] > box.half[i]) return std::nullopt;
            continue;
        }
        float a = (-box.half[i] - o[i]) / v[i], b = (box.half[i] - o[i]) / v[i];
        if (a > b) std::swap(a, b);
        if (a > t0) {
            t0 = a;
            n = glm::vec3(0.0f);
            // The entry face looks against the ray: heading towards plus, the ray enters through
            // the low face, whose normal is -1.
            n[i] = v[i] > 0.0f ? -1.0f : 1.0f;
        }
        t1 = std::min(t1, b);
    }
    // A negative t0 means that the origin is inside the box or already past it; neither counts as
    // a hit.
    if (t0 > t1 || t0 < 0.0f || t0 > max_d) return std::nullopt;
    return RayShapeHit{t0, box.axes * n};
}

// Smallest t >= 0 where the ray meets the sphere, if any.
std::optional<float> ray_sphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& v) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, v), cc = glm::dot(m, m) - r * r;
    // Solves t * t + 2 * b * t + cc = 0, which has a leading factor of 1 only for unit v. From 3
    // units before a sphere of radius 1: b = -3, cc = 8, disc = 1, so t = 2.
    const float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    // Only the near root is used, so a start inside the sphere gives no hit.
    if (t < 0.0f) return std::nullopt;
    return t;
}

// Keeps the nearest hit among the two end spheres and the cylinder between them.
std::optional<RayShapeHit> ray_capsule(const Shape3D& cap, const glm::vec3& o, const glm::vec3& v, float max_d) {
    const glm::vec3 ab = cap.b - cap.a;
    const float len = glm::length(ab);
    {
        const float s = len > kTiny ? std::clamp(glm::dot(o - cap.a, ab) / (len * len), 0.0f, 1.0f) : 0.0f;
        // Without this, a ray starting in the middle could report the end sphere ahead of it,
        // whose near surface is buried in the capsule.
        if (glm::length(o - (cap.a + ab * s)) < cap.radius) return std::nullopt;  // starts inside
    }
    std::optional<RayShapeHit> best;
    auto offer = [&](float t, const glm::vec3& axis_point) {
        if (t > max_d || (best && t >= best->distance)) return;
        best = RayShapeHit{t, glm::normalize(o + v * t - axis_point)};
    };
    if (auto t = ray_sphere(cap.a, cap.radius, o, v)) offer(*t, cap.a);
    if (auto t = ray_sphere(cap.b, cap.radius, o, v)) offer(*t, cap.b);
    if (len > kTiny) {
        const glm::vec3 u = ab / len;
        const glm::vec3 m = o - cap.a;
        // Dropping the parts along u leaves a circle test across the axis. vp is usually shorter
        // than 1, hence the full quadratic with A.
        const glm::vec3 vp = v - glm::dot(v, u) * u, mp = m - glm::dot(m, u) * u;
        const float A = glm::dot(vp, vp), B = 2.0f * glm::dot(mp, vp), C = glm::dot(mp, mp) - cap.radius * cap.radius;
        const float disc = B * B - 4.0f * A * C;
        // A near 0 means a ray along the axis, which can enter only through the caps.
        if (A > 1e-12f && disc >= 0.0f) {
            const float t = (-B - std::sqrt(disc)) / (2.0f * A);
            const float s = glm::dot(m + v * t, u);
            // The formula describes an endless cylinder; hits beyond either end are dropped, and
            // the end spheres cover those places.
            if (t >= 0.0f && s >= 0.0f && s <= len) offer(t, cap.a + u * s);
        }
    }
    return best;
}

}  // namespace

Shape3D Shape3D::box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half) {
    Shape3D s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.half = half;
    return s;
}

// Equal ends are allowed and make a sphere; the tests guard against segments of no length.
Shape3D Shape3D::capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    Shape3D s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = 0.5f * (a + b);
    s.radius = radius;
    return s;
}

Aabb Shape3D::bounds() const {
    if (kind == Kind::Capsule) {
        const glm::vec3 r(radius);
        return {glm::min(a, b) - r, glm::max(a, b) + r};
    }
    glm::vec3 extent{0.0f};
    // A turned box reaches furthest at a corner, where the contributions of all three axes add up.
    for (int i = 0; i < 3; ++i) extent += glm::abs(axes[i]) * half[i];
    return {center - extent, center + extent};
}

std::optional<Penetration> penetrate(const Shape3D& first, const Shape3D& second, float margin) {
    using K = Shape3D::Kind;
    if (first.kind == K::Capsule && second.kind == K::Capsule) return capsule_capsule(first, second, margin);
    if (first.kind == K::Capsule) return capsule_box(first, second, margin);
    if (second.kind == K::Capsule) {
        auto p = capsule_box(second, first, margin);
        if (p) p->normal = -p->normal;
        return p;
    }
    return box_box(first, second, margin);
}

std::optional<RayShapeHit> ray_cast(const Shape3D& shape, const glm::vec3& origin, const glm::vec3& direction,
                                    float max_distance) {
    return shape.kind == Shape3D::Kind::Box ? ray_box(shape, origin, direction, max_distance)
                                            : ray_capsule(shape, origin, direction, max_distance);
}

// Returns the positions of the closest pair, s along p1 to q1 and t along p2 to q2, both within 0
// to 1. It solves for s, derives t from it, and solves s again if t had to be clamped.
glm::vec2 closest_segment_params(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // a and e are squared lengths; handling points first keeps the divisions below away from zero.
    if (a <= kTiny && e <= kTiny) return {0.0f, 0.0f};
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments bring denom near 0 and can have many closest pairs; starting from
            // s = 0 picks one.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // For (0,0,0) to (2,0,0) against (3,1,0) to (3,3,0), s clamps from 1.5 to 1 and t
            // comes out at -0.5. It becomes 0, and s, solved again as 6 / 4, clamps to 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {s, t};
}

}  // namespace engine
