#pragma once
// Textured, tinted quads gathered on the CPU and drawn with as few calls as textures allow: one
// draw per run of quads sharing a texture and a shader. Each quad gets the cheapest of five fragment
// shaders that draws it (plain colour, texture, glyph coverage, rounded colour, everything): the
// software rasteriser runs every branch of a shader, so one shader for all would pay for all. Quads may round their corners (a signed distance in the
// fragment shader, so a radius of half the size draws a disc) and fill radially. One batch serves
// the sky, labels and particles in the world, the screen UI and the ad overlays.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class QuadTexture : std::uint8_t { Rgba, Coverage };  // Coverage: the red channel is alpha

struct Quad {
    glm::vec3 origin{0.0f};        // top-left corner
    glm::vec3 right{1.0f, 0, 0};   // full width along the quad's x
    glm::vec3 down{0, 1.0f, 0};    // full height along the quad's y
    glm::vec2 uv0{0.0f}, uv1{1.0f};
    glm::vec4 colour{1.0f};        // top edge
    glm::vec4 colour_bottom{-1.0f};  // negative: same as colour
    glm::vec2 size{1.0f};          // in the units of `radius` (pixels on screen)
    float radius = 0.0f;
    float radial_fill = -1.0f;     // 0..1 clockwise from the top; negative: off
    // Per-corner texture coordinates (top-left, top-right, bottom-right, bottom-left) instead of uv0/uv1.
    glm::vec2 corner_uv[4] = {};
    bool use_corner_uv = false;
    std::uint32_t texture = 0;
    QuadTexture mode = QuadTexture::Rgba;
};

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool ok() const { return program_ != 0; }
    void set_white_texture(std::uint32_t texture) { white_ = texture; }
    void add(const Quad& q);
    std::size_t quad_count() const { return vertices_.size() / 4; }
    // Draws everything added since the last flush with `matrix`, then empties the batch.
    // Returns the number of draw calls.
    int flush(const glm::mat4& matrix);

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint8_t r, g, b, a;
        float lx, ly, hx, hy;       // position from the centre (y up) and half size
        float radius, mode, fill, pad;
    };
    enum Kind : std::uint8_t { Flat, Textured, Coverage, Rounded, Full, kind_count };
    struct Run {
        Kind kind;
        std::uint32_t texture;
        std::size_t first_quad, quads;
    };
    void ensure_indices(std::size_t quads);

    struct Program {
        std::uint32_t id = 0;
        int u_matrix = -1, u_texture = -1;
    };
    Program programs_[kind_count];
    std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vbo_capacity_ = 0, index_quads_ = 0;
    std::uint32_t white_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace engine
