/*
 * Builds blob shadows on the CPU and draws them in one batch. add() appends six vertices per disc
 * to a list, and flush() uploads that list, draws it and empties it. The constructor records the
 * vertex layout in the vertex array, so flush() needs no attribute setup. If the program does not
 * build, flush() just drops the list.
 */
#include "engine/render/blob_shadow_draw.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_api.h"
#include "engine/render/shader.h"

namespace engine {

namespace {

// a_disc packs across, along and opacity. Opacity is the same at all four corners, so
// interpolation leaves it constant over the square.
constexpr const char* vertex_source = R"(
in vec3 a_pos; in vec3 a_disc;
uniform mat4 u_vp;
out vec3 v_disc;
void main() {
    v_disc = a_disc;
    gl_Position = u_vp * vec4(a_pos, 1.0);
}
)";

// Full darkness over the middle third of the radius, easing to nothing at the rim; outside the
// disc the square's corners add nothing.
constexpr const char* fragment_source = R"(
in vec3 v_disc;
out vec4 o_colour;
void main() {
    float k = clamp((1.0 - dot(v_disc.xy, v_disc.xy)) * 1.5, 0.0, 1.0);
    o_colour = vec4(0.0, 0.0, 0.0, v_disc.z * k * k * (3.0 - 2.0 * k));
}
)";

}  // namespace

BlobShadowDraw::BlobShadowDraw() {
    program_ = build_program(vertex_source, fragment_source, {{0, "a_pos"}, {1, "a_disc"}});
    if (!program_) return;
    u_vp_ = gl::GetUniformLocation(program_, "u_vp");
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, across)));
    gl::BindVertexArray(0);
}

BlobShadowDraw::~BlobShadowDraw() {
    if (!gl::loaded()) return;
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (program_) gl::DeleteProgram(program_);
}

void BlobShadowDraw::add(const BlobShadowDisc& disc) {
    // Written as negated comparisons so that a NaN opacity or radius is rejected too.
    if (!(disc.opacity > 0.0f) || !(disc.radius > 0.0f)) return;
    const glm::vec3 c = disc.centre;
    const float r = disc.radius, o = disc.opacity;
    const Vertex corners[4] = {
        {c.x - r, c.y, c.z - r, -1.0f, -1.0f, o},
        {c.x + r, c.y, c.z - r, 1.0f, -1.0f, o},
        {c.x + r, c.y, c.z + r, 1.0f, 1.0f, o},
        {c.x - r, c.y, c.z + r, -1.0f, 1.0f, o},
    };
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
}

int BlobShadowDraw::flush(const glm::mat4& view_projection) {
    if (vertices_.empty() || !program_) {
        vertices_.clear();
        return 0;
    }
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(u_vp_, 1, GL_FALSE, glm::value_ptr(view_projection));
    gl::BindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array's state, and both uploads below act
    // on it.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Growth at least doubles, so reallocations become rare. A vertex is 24 bytes and a disc 144:
    // going from 288 bytes to three discs (432) allocates 576.
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    gl::BindVertexArray(0);
    vertices_.clear();
    return 1;
}

}  // namespace engine
