/*
 * Turns quads into vertices and draws them in runs. add() appends four vertices and extends the
 * last run or opens a new one; flush() uploads everything once and issues one indexed draw per
 * run. Runs keep the order of the add() calls, so overlapping blended quads layer as submitted.
 * Construction, flush() and destruction need the GL context current, while add() touches only CPU
 * memory. If a shader fails to build, ok() is false and flush() discards the quads undrawn.
 */
#include "engine/render/quad_batch.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_api.h"
#include "engine/render/shader.h"

namespace engine {

namespace {

// The attribute names must match those bound to locations 0 to 4 in the constructor.
constexpr const char* vertex_source = R"(
in vec3 a_pos; in vec2 a_uv; in vec4 a_colour; in vec4 a_shape; in vec4 a_params;
uniform mat4 u_matrix;
out vec2 v_uv; out vec4 v_colour; out vec4 v_shape; out vec4 v_params;
void main() {
    v_uv = a_uv; v_colour = a_colour; v_shape = a_shape; v_params = a_params;
    gl_Position = u_matrix * vec4(a_pos, 1.0);
}
)";

// KIND: 0 plain colour, 1 texture, 2 glyph coverage, 3 rounded plain colour, 4 everything.
constexpr const char* fragment_source = R"(
uniform sampler2D u_texture;
in vec2 v_uv; in vec4 v_colour; in vec4 v_shape; in vec4 v_params;
out vec4 o_colour;
void main() {
#if KIND == 0
    o_colour = v_colour;
#elif KIND == 1
    o_colour = v_colour * texture(u_texture, v_uv);
#elif KIND == 2
    o_colour = vec4(v_colour.rgb, v_colour.a * texture(u_texture, v_uv).r);
#else
#if KIND == 3
    vec4 c = v_colour;
#else
    vec4 t = texture(u_texture, v_uv);
    vec4 c = v_params.y > 0.5 ? vec4(v_colour.rgb, v_colour.a * t.r) : v_colour * t;
#endif
    float r = v_params.x;
    vec2 q = abs(v_shape.xy) - (v_shape.zw - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d / max(fwidth(d), 1e-5), 0.0, 1.0);
#if KIND == 4
    if (v_params.z >= 0.0) {
        float a = atan(v_shape.x, v_shape.y);
        if (a < 0.0) a += 6.28318531;
        if (a > v_params.z * 6.28318531) c.a = 0.0;
    }
#endif
    o_colour = c;
#endif
}
)";

// Rounds to nearest, so 0.5 becomes 128. Without the clamp, an out-of-range float would make the
// conversion undefined.
std::uint8_t to_byte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

QuadBatch::QuadBatch() {
    for (int k = 0; k < kind_count; ++k) {
        // Program k is built with KIND k, so the numbers in the shader must follow the order of
        // the Kind enum.
        const std::string fragment = "#define KIND " + std::to_string(k) + "\n" + fragment_source;
        Program& p = programs_[k];
        p.id = build_program(vertex_source, fragment,
                             {{0, "a_pos"}, {1, "a_uv"}, {2, "a_colour"}, {3, "a_shape"}, {4, "a_params"}});
        if (!p.id) {
            for (Program& q : programs_)
                if (q.id) gl::DeleteProgram(q.id);
            return;
        }
        p.u_matrix = gl::GetUniformLocation(p.id, "u_matrix");
        p.u_texture = gl::GetUniformLocation(p.id, "u_texture");
    }
    // Set only once all programs exist. It doubles as the success flag for ok(), flush() and the
    // destructor.
    program_ = programs_[0].id;
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    auto offset = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, x)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, u)));
    gl::EnableVertexAttribArray(2);
    // Normalised, so bytes 0 to 255 reach the shader as 0.0 to 1.0.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, r)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, lx)));
    gl::EnableVertexAttribArray(4);
    gl::VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, radius)));
    gl::BindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    if (!gl::loaded()) return;
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (ibo_) gl::DeleteBuffers(1, &ibo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (program_)
        for (Program& p : programs_) gl::DeleteProgram(p.id);
}

void QuadBatch::add(const Quad& q) {
    // The white texture would not change the colour, so it counts as none and allows a cheaper
    // shader.
    const bool textured = q.texture && q.texture != white_;
    Kind kind;
    // Tested first because only Full has the angle test; a fill of 0 is still on.
    if (q.radial_fill >= 0.0f) kind = Full;
    else if (q.radius > 0.0f) kind = textured ? Full : Rounded;
    else if (!textured) kind = Flat;
    else kind = q.mode == QuadTexture::Coverage ? Coverage : Textured;
    // Shaders that sample nothing join any run of their kind.
    const std::uint32_t texture = kind == Flat || kind == Rounded ? 0 : (q.texture ? q.texture : white_);
    // Textures A, A, B, A give three runs. This must precede the vertex pushes, because
    // quad_count() is then the index of the quad being added.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().kind != kind)
        runs_.push_back({kind, texture, quad_count(), 0});
    ++runs_.back().quads;
    const glm::vec4 bottom = q.colour_bottom.r < 0.0f ? q.colour : q.colour_bottom;
    const glm::vec2 half = q.size * 0.5f;
    const float mode = q.mode == QuadTexture::Coverage ? 1.0f : 0.0f;
    // Corners: top-left, top-right, bottom-right, bottom-left.
    const glm::vec2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 k = corner[i];
        const glm::vec3 p = q.origin + q.right * k.x + q.down * k.y;
        const glm::vec4& c = k.y > 0.5f ? bottom : q.colour;
        const glm::vec2 uv = q.use_corner_uv ? q.corner_uv[i] : glm::mix(q.uv0, q.uv1, k);
        // Local position is measured from the centre with y up: the top-left of a 100 x 40 quad is
        // (-50, 20) and its half size (50, 20). The shader derives the rounded edge and the radial
        // angle from these.
        vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y,
                             to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a), (k.x - 0.5f) * q.size.x,
                             (0.5f - k.y) * q.size.y, half.x, half.y, q.radius, mode, q.radial_fill, 0.0f});
    }
}

// Needs vao_ bound, since the index buffer binding belongs to the vertex array. The pattern is the
// same for any content, so it is rebuilt only to grow: from 1024, a request for 3000 gives 4096.
void QuadBatch::ensure_indices(std::size_t quads) {
    if (quads <= index_quads_) return;
    std::size_t n = std::max<std::size_t>(index_quads_ * 2, 1024);
    while (n < quads) n *= 2;
    std::vector<std::uint32_t> indices(n * 6);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = std::uint32_t(i * 4);
        // Counter-clockwise on screen for quads whose `down` points down the screen.
        const std::uint32_t tri[6] = {b, b + 3, b + 2, b, b + 2, b + 1};
        std::copy(tri, tri + 6, &indices[i * 6]);
    }
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    index_quads_ = n;
}

int QuadBatch::flush(const glm::mat4& matrix) {
    int calls = 0;
    if (program_ && !vertices_.empty()) {
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindVertexArray(vao_);
        ensure_indices(quad_count());
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
        const std::size_t bytes = vertices_.size() * sizeof(Vertex);
        // Doubling keeps reallocations rare as batches grow.
        if (bytes > vbo_capacity_) {
            vbo_capacity_ = std::max(bytes, vbo_capacity_ * 2);
            gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbo_capacity_), nullptr, GL_STREAM_DRAW);
        }
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
        // Uniforms belong to a program, so each program used gets the matrix once per flush, even
        // if runs switch back to it.
        bool matrix_set[kind_count] = {};
        int current = -1;
        // Starts at 0 because other code may have changed the binding, so the first textured run
        // always binds.
        std::uint32_t bound = 0;
        for (const Run& run : runs_) {
            const Program& p = programs_[run.kind];
            if (current != run.kind) {
                gl::UseProgram(p.id);
                current = run.kind;
            }
            if (!matrix_set[run.kind]) {
                gl::UniformMatrix4fv(p.u_matrix, 1, GL_FALSE, glm::value_ptr(matrix));
                if (p.u_texture >= 0) gl::Uniform1i(p.u_texture, 0);
                matrix_set[run.kind] = true;
            }
            if (run.texture && run.texture != bound) {
                gl::BindTexture(GL_TEXTURE_2D, run.texture);
                bound = run.texture;
            }
            // The offset is in bytes: a run starting at quad 10 begins at 10 * 6 * 4 = 240.
            gl::DrawElements(GL_TRIANGLES, GLsizei(run.quads * 6), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(run.first_quad * 6 * sizeof(std::uint32_t)));
            ++calls;
        }
        gl::BindVertexArray(0);
    }
    // Runs even when nothing was drawn, so an unusable batch does not pile up quads.
    vertices_.clear();
    runs_.clear();
    return calls;
}

}  // namespace engine
