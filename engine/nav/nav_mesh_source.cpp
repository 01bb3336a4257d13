/*
 * Turns a navigation source's size, centre and area into a box in world space.
 */
#include "engine/nav/nav_mesh_source.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

NavBox NavMeshSource::world_box() const {
    // Size applies before the shift, so center is not multiplied by size.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), center);
    local = glm::scale(local, size);
    return NavBox{transform().local_to_world() * local, area};
}

void NavMeshSource::awake() { world().service<NavMesh>(); }

}  // namespace engine
