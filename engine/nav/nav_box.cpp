/*
 * Builds oriented boxes as matrices over the unit cube, tests points against them and turns them
 * into triangles for the mesh builder. The matrix columns carry everything: the first three are
 * the box's edges in world space, with their lengths as its size, and the fourth is its centre.
 */
#include "engine/nav/nav_box.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

NavBox NavBox::make(const glm::vec3& center, const glm::vec3& size, float yaw_degrees, NavArea area) {
    // Applied to a point from the last factor to the first: scaled, then turned, then moved, so
    // the size is measured along the box's own axes.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    m = glm::rotate(m, glm::radians(yaw_degrees), glm::vec3(0, 1, 0));
    m = glm::scale(m, size);
    return NavBox{m, area};
}

bool NavBox::is_finite() const {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(box_to_world[c][r])) return false;
    return true;
}

bool NavBox::contains(const glm::vec3& world_point, float margin) const {
    const glm::vec3 center = glm::vec3(box_to_world[3]);
    const glm::vec3 d = world_point - center;
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 a = glm::vec3(box_to_world[axis]);
        const float len = glm::length(a);
        // An edge of no length has no direction to measure along, so a flat box contains no point,
        // whatever the margin.
        if (len <= 0.0f) return false;
        // The offset along the unit edge is a world distance. An edge 4 long with margin 0.5
        // accepts offsets up to 2.5 either way.
        if (std::fabs(glm::dot(d, a / len)) > 0.5f * len + margin) return false;
    }
    return true;
}

void NavBox::append_triangles(std::vector<float>& verts, std::vector<int>& tris) const {
    // Vertices already in the list keep their indices, so several boxes can share one pair of
    // arrays.
    const int base = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sides of x, y and z: corner 5 is (0.5, -0.5, 0.5).
        const glm::vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
        const glm::vec3 p = glm::vec3(box_to_world * local);
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    // Each face: four corner indices and its local outward normal.
    struct Face {
        int a, b, c, d;
        glm::vec3 normal;
    };
    static constexpr Face faces[] = {
        {0, 2, 6, 4, {-1, 0, 0}}, {1, 3, 7, 5, {1, 0, 0}}, {0, 1, 5, 4, {0, -1, 0}},
        {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 3, 2, {0, 0, -1}}, {4, 5, 7, 6, {0, 0, 1}},
    };
    // Outward normals from the crossed edge axes, so a flat box (zero height) still faces up and down.
    const glm::mat3 m(box_to_world);
    // A mirroring matrix turns cross products of its axes around, and this sign turns them back.
    const float handedness = glm::determinant(m) < 0.0f ? -1.0f : 1.0f;
    // For local +y, k is 1 and the result is z edge cross x edge, which points up in an unmirrored
    // box. It does not use the y edge, which may be zero.
    auto outward_of = [&](const glm::vec3& local_normal) {
        for (int k = 0; k < 3; ++k)
            if (local_normal[k] != 0.0f)
                return handedness * local_normal[k] * glm::cross(m[(k + 1) % 3], m[(k + 2) % 3]);
        return glm::vec3(0.0f);
    };
    auto vert = [&](int i) { return glm::vec3(verts[3 * (base + i)], verts[3 * (base + i) + 1], verts[3 * (base + i) + 2]); };
    for (const Face& f : faces) {
        const glm::vec3 outward = outward_of(f.normal);
        for (const auto& [i0, i1, i2] : {std::array<int, 3>{f.a, f.b, f.c}, std::array<int, 3>{f.a, f.c, f.d}}) {
            // Recast takes a triangle as facing up when cross(v1 - v0, v2 - v0) points up.
            const glm::vec3 n = glm::cross(vert(i1) - vert(i0), vert(i2) - vert(i0));
            // The corner order in the table need not be consistent, since the winding is settled
            // here. Triangles without area give 0 and are still added.
            if (glm::dot(n, outward) >= 0.0f)
                tris.insert(tris.end(), {base + i0, base + i1, base + i2});
            else
                tris.insert(tris.end(), {base + i0, base + i2, base + i1});
        }
    }
}

}  // namespace engine
