// Capsule against box: the shortcut for segments that never come nearer the box must give the very
// bits the full search along the segment gives, for upright capsules standing on, above, beside
// and inside boxes, tilted ones, and boxes turned about any axis.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/geometry_3d.h"

namespace {

// The search along the whole segment, as written before the shortcut.
std::optional<engine::Penetration> searched(const engine::Shape3D& cap, const engine::Shape3D& box, float margin) {
    // The box axes are orthonormal, so the transpose is the inverse. In this local frame the box
    // simply spans -h to h on each axis.
    const glm::mat3 to_local = glm::transpose(box.axes);
    const glm::vec3 pa = to_local * (cap.a - box.center);
    const glm::vec3 pb = to_local * (cap.b - box.center);
    const glm::vec3 h = box.half;
    auto point_at = [&](float t) { return pa + (pb - pa) * t; };
    // Clamping gives the nearest point of the box, or p itself when p is inside, which makes the
    // distance zero. The squared distance is convex along the segment, and the search below
    // depends on that.
    auto dist2 = [&](float t) {
        const glm::vec3 p = point_at(t);
        const glm::vec3 q = glm::clamp(p, -h, h);
        return glm::dot(p - q, p - q);
    };
    float lo = 0.0f, hi = 1.0f;
    // Each round keeps two thirds of the interval, so about 35 rounds bring it under 1e-6 and the
    // limit of 40 is only a backstop.
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        // Ties pull hi down, so where the distance is constant, as beside a parallel face or
        // inside the box, the search settles towards the end a. A strict comparison would drift to
        // the other end and change the contact point.
        if (dist2(m1) <= dist2(m2))
            hi = m2;
        else
            lo = m1;
    }
    const float t = 0.5f * (lo + hi);
    const glm::vec3 p = point_at(t);
    const glm::vec3 q = glm::clamp(p, -h, h);
    const float d = std::sqrt(dist2(t));
    engine::Penetration out;
    // Farther out than this the offset from the box gives the normal; closer in, dividing by d
    // would be meaningless, so the segment counts as inside.
    if (d > 1e-6f) {
        // Within the margin the depth is negative: radius 0.3, distance 0.305 and margin 0.01 give
        // a contact of depth -0.005.
        if (d >= cap.radius + margin) return std::nullopt;
        out.normal = box.axes * ((p - q) / d);
        out.depth = cap.radius - d;
        out.point = box.center + box.axes * q;
        return out;
    }
    float best = std::numeric_limits<float>::max();
    glm::vec3 local_normal{0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const float smin = std::min(pa[i], pb[i]), smax = std::max(pa[i], pb[i]);
        // How far the whole capsule must move to leave through the positive or negative face. With
        // h 1, a segment from -0.2 to 0.4 and radius 0.3, up is 1.5 and down is 1.7, so it leaves
        // upwards.
        const float up = h[i] - smin + cap.radius, down = smax + h[i] + cap.radius;
        // Strict, so on a tie the earlier axis wins, and the positive face before the negative
        // one.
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

template <class T>
bool same_bits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

struct Case {
    const char* name;
    float tilt_degrees;     // of the capsule away from upright
    bool turned_box;        // box turned about a random axis
    float lowest, highest;  // the capsule's centre height range over the box's top
    bool square = false;    // no yaw: the capsule's axis is exactly the box's up axis
};

TEST(CapsuleAgainstBox, SameBitsAsTheFullSearch) {
    const Case cases[] = {
        {"upright, standing on the floor", 0.0f, false, 0.45f, 0.60f},
        {"upright, inside and around", 0.0f, false, -2.0f, 2.0f},
        {"slightly tilted", 2.0f, false, 0.3f, 1.0f},
        {"tilted any way", 90.0f, false, -1.5f, 1.5f},
        {"turned boxes", 0.0f, true, -1.5f, 1.5f},
        {"upright beside walls, square to them", 0.0f, false, -1.5f, 1.5f, true},
    };
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uniform_real_distribution<float> height(c.lowest, c.highest);
        int touching = 0;
        for (int n = 0; n < 4000; ++n) {
            glm::mat3 axes(1.0f);
            if (c.turned_box) {
                // The small z offset keeps normalize from dividing by zero if all three draws are
                // zero.
                const glm::vec3 axis = glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng)) + glm::vec3(0.0f, 0.0f, 1e-3f));
                axes = glm::mat3_cast(glm::angleAxis(unit(rng) * 3.14159f, axis));
            }
            // The boxes are thin plates, 0.05 to 0.15 in half height, so a capsule's segment can
            // stick out through both faces.
            const glm::vec3 half(2.0f + unit(rng), 0.1f + 0.05f * unit(rng), 2.0f + unit(rng));
            const engine::Shape3D box = engine::Shape3D::box({unit(rng), 0.0f, unit(rng)}, axes, half);
            const float radius = 0.3f + 0.1f * unit(rng), half_segment = 0.3f + 0.2f * unit(rng);
            const glm::quat yaw = c.square ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                           : glm::angleAxis(unit(rng) * 3.14159f, glm::vec3(0.0f, 1.0f, 0.0f));
            const glm::quat tilt = glm::angleAxis(glm::radians(c.tilt_degrees * unit(rng)), glm::vec3(1.0f, 0.0f, 0.0f));
            const glm::vec3 up = glm::mat3_cast(yaw * tilt) * glm::vec3(0.0f, 1.0f, 0.0f);
            // For an upright capsule a drawn height of 0.5 puts its lowest point exactly on the
            // box's top, so the first case's 0.45 to 0.60 runs from 0.05 sunk in to 0.10 above.
            const glm::vec3 centre(3.0f * unit(rng), half.y + radius + half_segment + height(rng) - 0.5f, 3.0f * unit(rng));
            const engine::Shape3D cap = engine::Shape3D::capsule(centre - up * half_segment, centre + up * half_segment, radius);
            const float margin = n % 2 ? 0.0f : 0.01f;
            const auto want = searched(cap, box, margin);
            const auto got = engine::penetrate(cap, box, margin);
            ASSERT_EQ(got.has_value(), want.has_value()) << "case " << n;
            if (!want) continue;
            ++touching;
            // Compared field by field, so a failure names the part that differs.
            ASSERT_TRUE(same_bits(got->point, want->point)) << "case " << n;
            ASSERT_TRUE(same_bits(got->normal, want->normal)) << "case " << n;
            ASSERT_TRUE(same_bits(got->depth, want->depth)) << "case " << n;
        }
        EXPECT_GT(touching, 100);  // the cases must reach the contacts, not only the misses
    }
}

}  // namespace
