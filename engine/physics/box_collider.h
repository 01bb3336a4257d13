#pragma once
// An oriented box: `size` in local units around `center`, turned and scaled with the object.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape3D::Kind::Box) {}

    glm::vec3 size{1.0f};

    Shape3D world_shape() const override;
};

}  // namespace engine
