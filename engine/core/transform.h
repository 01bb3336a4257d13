#pragma once
// Placement of a game object relative to its parent. Axes: +x right, +y up, +z forward (left-handed).
// The hierarchy itself lives on GameObject;
// world values are computed from the parent chain on demand.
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
    void set_local_position(const glm::vec3& p) { local_position_ = p; }
    void set_local_rotation(const glm::quat& r) { local_rotation_ = glm::normalize(r); }
    void set_local_scale(const glm::vec3& s) { local_scale_ = s; }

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
    GameObject* owner_;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
};

}  // namespace engine
