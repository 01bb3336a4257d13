#pragma once
// Unit meshes of the primitive shapes. Every shape fills the box [-0.5, 0.5]^3 (a plane: the square
// at y = 0 facing +y; a cone: its tip at +y), so a MeshRenderer's size is the shape's bounding box.
// Front faces are counter-clockwise on screen (GL's default) under the left-handed camera.
#include <cstdint>
#include <vector>

#include "engine/graphics/mesh_renderer.h"

namespace engine {

struct ShapeMesh {
    std::vector<float> vertices;  // position xyz, normal xyz
    std::vector<std::uint16_t> indices;
    std::size_t vertex_count() const { return vertices.size() / 6; }
};

ShapeMesh build_shape_mesh(MeshShape shape);

}  // namespace engine
