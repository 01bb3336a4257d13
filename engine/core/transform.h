#pragma once
// Placement of a game object relative to its parent. Axes: +x right, +y up, +z forward (left-handed).
// The hierarchy itself lives on GameObject. World values are computed from the parent chain when
// first asked for and kept until this transform, an ancestor or the parent changes.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& game_object() const { return *owner_; }
    Transform* parent() const;
    int child_count() const;
    Transform& child(int index) const;

    const glm::vec3& local_position() const { return local_position_; }
    const glm::quat& local_rotation() const { return local_rotation_; }
    const glm::vec3& local_scale() const { return local_scale_; }
    void set_local_position(const glm::vec3& p) {
        local_position_ = p;
        placement_changed();
    }
    void set_local_rotation(const glm::quat& r) {
        local_rotation_ = glm::normalize(r);
        placement_changed();
    }
    void set_local_scale(const glm::vec3& s) {
        local_scale_ = s;
        placement_changed();
    }

    // Changes whenever the world placement may have changed: this transform's local values, an
    // ancestor's, or its parent. Whoever keeps something computed from the world placement keeps the
    // number beside it and computes again when it differs.
    std::uint64_t world_version() const {
        follow_parent();
        return version_;
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossy_scale() const;
    void set_position(const glm::vec3& world_position);
    void set_rotation(const glm::quat& world_rotation);

    // Euler angles in degrees (x pitch, y yaw, z roll), applied in the order z, x, y.
    glm::vec3 euler_angles() const;
    glm::vec3 local_euler_angles() const;
    void set_euler_angles(const glm::vec3& degrees);
    void set_local_euler_angles(const glm::vec3& degrees);

    glm::vec3 forward() const;  // +z
    glm::vec3 right() const;    // +x
    glm::vec3 up() const;       // +y

    void translate(const glm::vec3& offset, Space space = Space::Self);
    void rotate(const glm::vec3& euler_degrees, Space space = Space::Self);
    void look_at(const glm::vec3& target, const glm::vec3& world_up = {0, 1, 0});

    glm::mat4 local_matrix() const;
    glm::mat4 local_to_world() const;
    glm::mat4 world_to_local() const;
    glm::vec3 transform_point(const glm::vec3& local_point) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world_point) const;
    glm::vec3 transform_direction(const glm::vec3& local_direction) const;

    static glm::quat euler(const glm::vec3& degrees);
    static glm::vec3 to_euler(const glm::quat& q);

private:
    friend class GameObject;
    enum Kept : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8 };

    // This placement changed: a new version, and what was kept from it here and below is dropped.
    // Below stops where nothing is kept: a descendant's world value is only ever computed from its
    // parent's, so nothing kept here means nothing kept below.
    void placement_changed() const;
    // A parent changed behind our back (an object detached on destroy) counts as a change.
    void follow_parent() const;

    GameObject* owner_;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    mutable const GameObject* kept_parent_ = nullptr;
    mutable std::uint64_t version_ = 1;
    mutable std::uint8_t kept_ = 0;
    mutable glm::mat4 world_matrix_{1.0f}, world_inverse_{1.0f};
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 world_scale_{1.0f};
};

}  // namespace engine
