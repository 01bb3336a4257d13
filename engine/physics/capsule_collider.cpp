/*
 * Turns the capsule's settings into a world segment and radius, the form the geometry tests take.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

Shape3D CapsuleCollider::world_shape() const {
    const Transform& t = transform();
    const glm::mat4 m = t.local_to_world();
    const glm::vec3 scale = glm::abs(t.lossy_scale());
    const int axis = static_cast<int>(direction);
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    const float r = std::abs(radius) * std::max(scale[o1], scale[o2]);
    // The caps come out of the full length: height 2, radius 0.5 and scale 1 leave 0.5. A height
    // below twice the radius gives 0, a sphere.
    const float half_segment = std::max(0.0f, 0.5f * std::abs(height) * scale[axis] - r);
    glm::vec3 local_axis{0.0f};
    local_axis[axis] = 1.0f;
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    const glm::vec3 u = glm::mat3_cast(t.rotation()) * local_axis;
    return Shape3D::capsule(c - u * half_segment, c + u * half_segment, r);
}

}  // namespace engine
