#pragma once
// A rectangle of `size` around `offset`, turned about z and scaled with the object.
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f};

    Shape2D world_shape() const override;
};

}  // namespace engine
