#pragma once
// World-space 3D shapes of colliders and the exact tests between them: overlap with penetration,
// and ray casts. Plain geometry, no objects.
#include <optional>

#include <glm/glm.hpp>

namespace engine {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    Aabb grown(float by) const { return {min - glm::vec3(by), max + glm::vec3(by)}; }
};

// An oriented box (center, unit axes as matrix columns, half extents) or a capsule (segment a-b, radius).
struct Shape3D {
    enum class Kind { Box, Capsule } kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.5f};
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0.5f;

    static Shape3D box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);
    static Shape3D capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    Aabb bounds() const;
};

// How `first` is pushed out of `second`: along `normal` (unit, from second towards first) by `depth`.
// `point` is a point of the touching region (approximate for two boxes).
struct Penetration {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
    glm::vec3 point{0.0f};
};

// Shapes closer than `margin` count as touching (depth may then be negative, down to -margin).
std::optional<Penetration> penetrate(const Shape3D& first, const Shape3D& second, float margin = 0.0f);

struct RayShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};
// `direction` is unit length. A ray starting inside the shape does not hit it.
std::optional<RayShapeHit> ray_cast(const Shape3D& shape, const glm::vec3& origin, const glm::vec3& direction,
                                    float max_distance);

// Closest points of segments p1-q1 and p2-q2: returns the parameters s, t in [0, 1].
glm::vec2 closest_segment_params(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2);

}  // namespace engine
