#pragma once
// A capsule along a local axis (default y): `height` is the full length including both caps.
// Scale: the radius grows with the larger of the two other axes' scales, the height with the axis's.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape3D::Kind::Capsule) {}

    enum class Axis { X, Y, Z };
    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;

    Shape3D world_shape() const override;
};

}  // namespace engine
