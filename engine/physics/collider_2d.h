#pragma once
// Base of the 2D colliders: shapes in the world x, y plane at the object's world z. They register
// with the PhysicsWorld while active and enabled, like the 3D ones, and take part in 2D triggers,
// point hits and presses.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/collider_id.h"
#include "engine/physics/geometry_2d.h"

namespace engine {

class Collider2D : public Component {
public:
    bool is_trigger = false;
    glm::vec2 offset{0.0f};  // in the object's local x, y

    virtual Shape2D world_shape() const = 0;

    void on_enable() override;
    void on_disable() override;

    std::uint32_t collider_id() const { return id_; }

protected:
    // World center and the object's world x, y axes scaled by its lossy scale.
    void placement(glm::vec2& center, glm::vec2& axis_x, glm::vec2& axis_y, glm::vec2& scale) const;

private:
    friend class PhysicsWorld;
    std::uint32_t id_ = next_collider_id();
    int slot_ = -1;
};

}  // namespace engine
