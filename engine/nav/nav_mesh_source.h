#pragma once
// Static navigation geometry on an object: a box (size and centre in the object's local space, so the
// object's scale and rotation apply). A walkable box is ground its agents walk on top of; an obstacle
// box is kept clear of by the agent radius. Read when the mesh is built; later moves need a rebuild.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_box.h"

namespace engine {

class NavMeshSource : public Component {
public:
    NavMeshSource() = default;
    explicit NavMeshSource(NavArea area_, const glm::vec3& size_ = glm::vec3(1.0f),
                           const glm::vec3& center_ = glm::vec3(0.0f))
        : area(area_), size(size_), center(center_) {}

    NavArea area = NavArea::Walkable;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    NavBox world_box() const;

    // Makes sure the mesh service exists before the scene has finished building.
    void awake() override;
};

}  // namespace engine
