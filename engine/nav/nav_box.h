#pragma once
// A box of static navigation geometry in world space: the unit cube [-0.5, 0.5]^3 mapped by a matrix.
// Walkable boxes give their up-facing faces to the mesh; obstacle boxes carve their footprint out.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class NavArea { Walkable, Obstacle };

struct NavBox {
    glm::mat4 box_to_world{1.0f};
    NavArea area = NavArea::Walkable;

    // A box of the given size centred at `center`, turned `yaw_degrees` about the vertical axis.
    static NavBox make(const glm::vec3& center, const glm::vec3& size, float yaw_degrees = 0.0f,
                       NavArea area = NavArea::Walkable);

    bool is_finite() const;
    // True when the world point lies inside the box (tolerance `margin`, in box-local units scaled back).
    bool contains(const glm::vec3& world_point, float margin = 0.0f) const;

    // Appends the 12 triangles with outward winding (counter-clockwise seen from outside, y up).
    void append_triangles(std::vector<float>& verts, std::vector<int>& tris) const;
};

}  // namespace engine
