#pragma once
// A circle around `offset`; the radius grows with the larger of the object's x, y scales.
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Shape2D world_shape() const override;
};

}  // namespace engine
