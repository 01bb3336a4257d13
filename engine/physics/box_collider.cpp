/*
 * Builds the world box from the transform; absolute size and scale keep the half extents
 * non-negative for mirrored objects and negative sizes.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/game_object.h"

namespace engine {

Shape3D BoxCollider::world_shape() const {
    const Transform& t = transform();
    const glm::mat4 m = t.local_to_world();
    const glm::vec3 scale = glm::abs(t.lossy_scale());
    const glm::mat3 axes = glm::mat3_cast(t.rotation());
    return Shape3D::box(glm::vec3(m * glm::vec4(center, 1.0f)), axes, 0.5f * glm::abs(size) * scale);
}

}  // namespace engine
