/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand.
 * The world matrix, its inverse, the rotation and the scale are cached separately, with a bit in
 * kept_ for each valid one. World setters convert into the parent's space, store the local value
 * and call placement_changed, which drops the caches here and below. Code that writes a local
 * value must make that call too, or later reads return old world values.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::child_count() const { return owner_->child_count(); }
Transform& Transform::child(int index) const { return owner_->child(index)->transform(); }

glm::mat4 Transform::local_matrix() const {
    // A point is scaled, then rotated, then moved. With scale 2, a yaw of 90 degrees and position
    // (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (5, 0, -2).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

void Transform::placement_changed() const {
    ++version_;
    // Filling a child's cache also fills the parent's, so when nothing is kept here no child holds
    // a value built from it and the walk can stop.
    if (kept_ == 0) return;
    kept_ = 0;
    for (const auto& child : owner_->children_) child->transform_.placement_changed();
}

// Compares the parent with the one seen at the last read, so moving this object under another
// parent drops its cached values.
void Transform::follow_parent() const {
    if (owner_->parent_ == kept_parent_) return;
    kept_parent_ = owner_->parent_;
    placement_changed();
}

glm::mat4 Transform::local_to_world() const {
    follow_parent();
    if (!(kept_ & kMatrix)) {
        const Transform* p = parent();
        world_matrix_ = p ? p->local_to_world() * local_matrix() : local_matrix();
        kept_ |= kMatrix;
    }
    return world_matrix_;
}

glm::mat4 Transform::world_to_local() const {
    follow_parent();
    if (!(kept_ & kInverse)) {
        world_inverse_ = glm::inverse(local_to_world());
        kept_ |= kInverse;
    }
    return world_inverse_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

glm::quat Transform::rotation() const {
    follow_parent();
    if (!(kept_ & kRotation)) {
        const Transform* p = parent();
        world_rotation_ = p ? p->rotation() * local_rotation_ : local_rotation_;
        kept_ |= kRotation;
    }
    return world_rotation_;
}

glm::vec3 Transform::lossy_scale() const {
    follow_parent();
    if (!(kept_ & kScale)) {
        const Transform* p = parent();
        // Multiplied axis by axis, ignoring rotation: under a parent scaled (2, 1, 1), a child
        // rolled 90 degrees still reports (2, 1, 1), though its y axis is the one stretched.
        world_scale_ = p ? p->lossy_scale() * local_scale_ : local_scale_;
        kept_ |= kScale;
    }
    return world_scale_;
}

void Transform::set_position(const glm::vec3& world_position) {
    const Transform* p = parent();
    local_position_ = p ? p->inverse_transform_point(world_position) : world_position;
    placement_changed();
}

void Transform::set_rotation(const glm::quat& world_rotation) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // stops rounding errors from building up.
    local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world_rotation : world_rotation);
    placement_changed();
}

glm::quat Transform::euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Applied right to left: roll about z, then pitch about x, then yaw about y. to_euler relies
    // on this order.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::to_euler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(q);  // m[column][row]
    // This element is -sin(pitch). Rounding can push it just past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of pitch, both atan2 arguments shrink towards zero and yaw can no
    // longer be told from roll.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold roll into yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings an angle into [0, 360): -30 becomes 330, and 359.9999 becomes 0, so a tiny negative
    // error does not read as a full turn.
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        return w >= 359.9995f ? 0.0f : w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::euler_angles() const { return to_euler(rotation()); }
glm::vec3 Transform::local_euler_angles() const { return to_euler(local_rotation_); }
void Transform::set_euler_angles(const glm::vec3& d) { set_rotation(euler(d)); }
void Transform::set_local_euler_angles(const glm::vec3& d) {
    local_rotation_ = euler(d);
    placement_changed();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::translate(const glm::vec3& offset, Space space) {
    set_position(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const glm::vec3& euler_degrees, Space space) {
    const glm::quat r = euler(euler_degrees);
    if (space == Space::Self) {
        // The new turn goes on the right to act about the object's own axes; the world case puts
        // it on the left.
        local_rotation_ = glm::normalize(local_rotation_ * r);
        placement_changed();
    } else
        set_rotation(r * rotation());
}

void Transform::look_at(const glm::vec3& target, const glm::vec3& world_up) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = world_up;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAt looks down -z; our forward is +z, so look away from the target and turn around.
    set_rotation(glm::quatLookAt(-dir, up));
}

glm::vec3 Transform::transform_point(const glm::vec3& p) const { return glm::vec3(local_to_world() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::inverse_transform_point(const glm::vec3& p) const {
    return glm::vec3(world_to_local() * glm::vec4(p, 1.0f));
}
// Uses the rotation alone, so scale and position do not affect the result and its length is kept.
glm::vec3 Transform::transform_direction(const glm::vec3& d) const { return rotation() * d; }

}  // namespace engine
