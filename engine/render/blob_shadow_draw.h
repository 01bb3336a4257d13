#pragma once
// Draws blob shadows: every disc added since the last flush in one draw from one vertex buffer,
// each a flat square on the ground whose fragments ease from the disc's darkness in the middle to
// nothing at its rim. The caller sets blending and the depth test (no depth writes). Needs a
// current GL context for its whole life.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/blob_shadow.h"

namespace engine {

class BlobShadowDraw {
public:
    BlobShadowDraw();
    ~BlobShadowDraw();
    BlobShadowDraw(const BlobShadowDraw&) = delete;
    BlobShadowDraw& operator=(const BlobShadowDraw&) = delete;

    bool ok() const { return program_ != 0; }
    void add(const BlobShadowDisc& disc);
    std::size_t disc_count() const { return vertices_.size() / 6; }
    // Draws the discs with `view_projection` and empties the list; the draw calls made (0 or 1).
    int flush(const glm::mat4& view_projection);

private:
    struct Vertex {
        float x, y, z;
        float across, along, opacity;  // -1..1 over the disc, and its darkness
    };
    std::vector<Vertex> vertices_;
    std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0;  // bytes in vbo_
    int u_vp_ = -1;
};

}  // namespace engine
