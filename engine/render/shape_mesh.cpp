/*
 * Builds the triangle mesh of a primitive shape on the CPU. The shape functions append vertices of
 * six floats to a Builder and pass their triangles to face(), which picks the winding from an
 * outward direction, so they need not care about corner order. Round shapes are profiles revolved
 * by lathe(), closed with disc() where they have a flat end; box and plane are written out
 * directly. Indices are 16 bits wide, which bounds how far the segment and ring counts can be
 * raised.
 */
#include "engine/render/shape_mesh.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr int segments = 12;  // software rasterisers pay per triangle
constexpr int rings = 6;

struct Builder {
    ShapeMesh mesh;

    std::uint16_t vertex(glm::vec3 p, glm::vec3 n) {
        mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        return std::uint16_t(mesh.vertex_count() - 1);
    }
    // Stores the last two corners swapped: a triangle handed over with its cross product pointing
    // outward is kept with it pointing inward, the order face() promises.
    void tri(std::uint16_t a, std::uint16_t b, std::uint16_t c) { mesh.indices.insert(mesh.indices.end(), {a, c, b}); }
    void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
};

// Emits a triangle facing `outward`. Ordered so the right-handed cross product points inward, which
// in the left-handed world makes it counter-clockwise on screen when seen from outside.
void face(Builder& b, std::uint16_t i0, std::uint16_t i1, std::uint16_t i2, glm::vec3 outward) {
    auto pos = [&](std::uint16_t i) { return glm::vec3(b.mesh.vertices[i * 6], b.mesh.vertices[i * 6 + 1], b.mesh.vertices[i * 6 + 2]); };
    // For the box side at +x the cross product is (1, 0, 0), so the order stands; the side at -x
    // has the same corners in y and z, gets the same product, and is turned round because the dot
    // product is -1.
    const glm::vec3 n = glm::cross(pos(i1) - pos(i0), pos(i2) - pos(i0));
    if (glm::dot(n, outward) >= 0.0f) b.tri(i0, i1, i2);
    else b.tri(i0, i2, i1);
}

// Each side has four vertices of its own, 24 in total, because a corner shared between sides could
// carry just one normal and the edges would shade round.
void box(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0.0f);
            n[axis] = float(sign);
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::uint16_t idx[4];
            const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0.0f);
                p[axis] = 0.5f * float(sign);
                p[u] = corners[k][0];
                p[v] = corners[k][1];
                idx[k] = b.vertex(p, n);
            }
            face(b, idx[0], idx[1], idx[2], n);
            face(b, idx[0], idx[2], idx[3], n);
        }
}

// A surface of revolution around y from a profile of (radius, y, normal_r, normal_y) points.
void lathe(Builder& b, const std::vector<glm::vec4>& profile) {
    const std::uint16_t base = std::uint16_t(b.mesh.vertex_count());
    // A ring has segments + 1 vertices, the last at the angle of the first, so the index of the
    // right-hand neighbour is plain i0 + 1 with no wrap-around. A sphere's 7 profile points give 7
    // * 13 = 91 vertices.
    for (const glm::vec4& p : profile)
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * float(s) / float(segments);
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            glm::vec3 n = dir * p.z + glm::vec3(0.0f, p.w, 0.0f);
            if (glm::length(n) > 0.0f) n = glm::normalize(n);
            b.vertex(dir * p.x + glm::vec3(0.0f, p.y, 0.0f), n);
        }
    const int row = segments + 1;
    for (std::size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const auto i0 = std::uint16_t(base + r * row + s), i1 = std::uint16_t(i0 + 1);
            const auto i2 = std::uint16_t(i0 + row), i3 = std::uint16_t(i2 + 1);
            // The outward direction is taken at the middle of the segment and halfway between the
            // two profile normals, so it suits both triangles of the quad.
            const float a = glm::two_pi<float>() * (float(s) + 0.5f) / float(segments);
            const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
            const glm::vec4 mid = (profile[r] + profile[r + 1]) * 0.5f;
            glm::vec3 outward = out * mid.z + glm::vec3(0.0f, mid.w, 0.0f);
            // A ring of radius 0 is a single point, so a quad touching it has one triangle without
            // area, and just the other is emitted. Two such rings span no surface. The tests are
            // exact, so profiles must hold a true 0 there.
            if (profile[r].x == 0.0f && profile[r + 1].x == 0.0f) continue;
            if (profile[r].x == 0.0f) face(b, i0, i2, i3, outward);
            else if (profile[r + 1].x == 0.0f) face(b, i0, i1, i2, outward);
            else {
                face(b, i0, i1, i3, outward);
                face(b, i0, i3, i2, outward);
            }
        }
}

// A fan with its own rim vertices, since the cap's flat normal differs from that of the side it
// closes. The first pass of the loop only sets prev.
void disc(Builder& b, float y, float radius, float ny) {
    const std::uint16_t centre = b.vertex({0.0f, y, 0.0f}, {0.0f, ny, 0.0f});
    std::uint16_t prev = 0;
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * float(s) / float(segments);
        const std::uint16_t i = b.vertex({std::cos(a) * radius, y, std::sin(a) * radius}, {0.0f, ny, 0.0f});
        if (s > 0) face(b, centre, prev, i, {0.0f, ny, 0.0f});
        prev = i;
    }
}

void sphere_like(Builder& b, float half_body) {
    // Unit-diameter hemispheres separated by a body of 2 * half_body, then scaled into the unit box.
    std::vector<glm::vec4> profile;
    // The full height before scaling. A capsule has half_body 0.5, so total is 2: its poles go
    // from -1 and 1 to -0.5 and 0.5, and its straight part spans -0.25 to 0.25. The radius stays
    // 0.5.
    const float total = 1.0f + 2.0f * half_body;
    for (int r = 0; r <= rings; ++r) {
        const float t = glm::pi<float>() * (float(r) / float(rings) - 0.5f);  // -pi/2..pi/2
        const float cy = std::sin(t), cr = std::cos(t);
        // At the middle ring t is 0 and the point below lands on the upper end of the body. This
        // adds the lower end first, at the same radius, so the two form a straight wall. A sphere
        // has no body and the points would coincide.
        if (half_body > 0.0f && r == rings / 2) profile.push_back({0.5f, -half_body / total, 1.0f, 0.0f});
        const float y = 0.5f * cy + (t < 0 ? -half_body : half_body);
        profile.push_back({0.5f * cr, y / total, cr, cy});
    }
    // The cosine of a rounded pi/2 is tiny but not 0, and lathe() recognises a pole by comparing
    // the radius with exactly 0.
    for (glm::vec4& p : profile) p.x = std::abs(p.x) < 1e-6f ? 0.0f : p.x;
    lathe(b, profile);
}

}  // namespace

ShapeMesh build_shape_mesh(MeshShape shape) {
    Builder b;
    switch (shape) {
        case MeshShape::Box: box(b); break;
        case MeshShape::Sphere: sphere_like(b, 0.0f); break;
        case MeshShape::Capsule: sphere_like(b, 0.5f); break;
        case MeshShape::Cylinder:
            lathe(b, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}});
            disc(b, 0.5f, 0.5f, 1.0f);
            disc(b, -0.5f, 0.5f, -1.0f);
            break;
        case MeshShape::Plane: {
            const glm::vec3 n(0.0f, 1.0f, 0.0f);
            const auto a = b.vertex({-0.5f, 0.0f, -0.5f}, n), c = b.vertex({0.5f, 0.0f, -0.5f}, n);
            const auto d = b.vertex({0.5f, 0.0f, 0.5f}, n), e = b.vertex({-0.5f, 0.0f, 0.5f}, n);
            face(b, a, c, d, n);
            face(b, a, d, e, n);
            break;
        }
        case MeshShape::Cone: {
            // Slant normal of a cone with radius 0.5 and height 1.
            const float nr = 1.0f / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
            // The radius falls by 0.5 over a height of 1, so the normal runs along (1, 0.5), about
            // (0.894, 0.447) at unit length. The tip is a whole ring of coincident vertices, which
            // lets each keep the slant normal of its own direction.
            lathe(b, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}});
            disc(b, -0.5f, 0.5f, -1.0f);
            break;
        }
    }
    return b.mesh;
}

}  // namespace engine
