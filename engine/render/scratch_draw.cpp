/*
 * Draws a textured quad whose alpha is scaled by a one-channel cover texture. draw() gets the
 * cover from mask_texture(), which creates a GL texture when it first meets a mask and later
 * uploads just the changed box, then writes four vertices and issues one strip. masks_ is keyed by
 * raw address with a weak owner beside it, so the cache keeps no mask alive, and sweep() frees the
 * textures of expired ones.
 */
#include "engine/render/scratch_draw.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_api.h"
#include "engine/render/shader.h"
#include "engine/render/texture_cache.h"
#include "engine/graphics/scratch_mask.h"
#include "engine/graphics/screen_layer.h"

namespace engine {

namespace {

constexpr const char* vertex_source = R"(
in vec2 a_pos; in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_matrix * vec4(a_pos, 0.0, 1.0);
}
)";

// Only alpha takes the cover, so colour stays unmultiplied. Both textures share v_uv, which
// stretches the mask over the whole quad whatever its resolution.
constexpr const char* fragment_source = R"(
uniform sampler2D u_surface; uniform sampler2D u_cover; uniform vec4 u_colour;
in vec2 v_uv;
out vec4 o_colour;
void main() {
    vec4 c = u_colour * texture(u_surface, v_uv);
    c.a *= texture(u_cover, v_uv).r;
    o_colour = c;
}
)";

// Expects the mask's texture to be bound and the box to be non-empty; x1 and y1 are exclusive. In
// a mask 100 wide, the box (10, 5) to (30, 9) sends 20 by 4 texels starting at byte 5 * 100 + 10 =
// 510.
void upload_rows(const ScratchMask& mask, const PixelBox& box) {
    // Texels are single bytes, and GL's default alignment of 4 would skew rows whose width is not
    // a multiple of four.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Makes GL step a full mask row between the rows of the narrower box.
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, mask.width);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, GL_RED, GL_UNSIGNED_BYTE,
                      &mask.cover[std::size_t(box.y0) * std::size_t(mask.width) + std::size_t(box.x0)]);
    // Unpack state belongs to the context: left set, this stride would also apply to the full
    // upload of the next new mask.
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace

ScratchDraw::ScratchDraw() {
    program_ = build_program(vertex_source, fragment_source, {{0, "a_pos"}, {1, "a_uv"}});
    // After a failed build all handles stay 0, so draw() returns early and the destructor has
    // nothing to delete.
    if (!program_) return;
    u_matrix_ = gl::GetUniformLocation(program_, "u_matrix");
    u_colour_ = gl::GetUniformLocation(program_, "u_colour");
    u_surface_ = gl::GetUniformLocation(program_, "u_surface");
    u_cover_ = gl::GetUniformLocation(program_, "u_cover");
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Room for 4 vertices of x, y, u, v (64 bytes); draw() fills it each time.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(16 * sizeof(float)), nullptr, GL_STREAM_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
    gl::BindVertexArray(0);
}

ScratchDraw::~ScratchDraw() {
    if (!gl::loaded()) return;
    for (auto& [key, copy] : masks_)
        if (copy.texture) gl::DeleteTextures(1, &copy.texture);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (program_) gl::DeleteProgram(program_);
}

// Returns 0 for a null or empty mask. Binds on whichever texture unit is active, so draw() calls
// it before assigning units 0 and 1.
std::uint32_t ScratchDraw::mask_texture(const std::shared_ptr<ScratchMask>& mask) {
    if (!mask || mask->width <= 0 || mask->height <= 0) return 0;
    auto it = masks_.find(mask.get());
    // A freed mask's address can come back for a new one: the weak owner tells them apart.
    if (it != masks_.end() && it->second.owner.lock() != mask) {
        if (it->second.texture) gl::DeleteTextures(1, &it->second.texture);
        masks_.erase(it);
        it = masks_.end();
    }
    if (it == masks_.end()) {
        Copy copy{mask, 0};
        gl::GenTextures(1, &copy.texture);
        gl::BindTexture(GL_TEXTURE_2D, copy.texture);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, mask->width, mask->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                       mask->cover.data());
        // The full upload already carries the pending changes; without this reset the next call
        // would send them again.
        mask->dirty = {};
        it = masks_.emplace(mask.get(), copy).first;
        return copy.texture;
    }
    const PixelBox box = mask->take_dirty();
    if (!box.empty()) {
        gl::BindTexture(GL_TEXTURE_2D, it->second.texture);
        upload_rows(*mask, box);
    }
    return it->second.texture;
}

int ScratchDraw::draw(const ScreenMaskedQuad& quad, TextureCache& textures, glm::ivec2 viewport) {
    const glm::vec4 colour = quad.colour;
    // Leaving before mask_texture() keeps a hidden quad's changes pending in its mask until it is
    // drawn again.
    if (!program_ || !quad.surface || colour.a <= 0.0f) return 0;
    const std::uint32_t cover = mask_texture(quad.mask);
    const TextureInfo surface = textures.sprite(*quad.surface);
    if (!cover || !surface.id) return 0;

    const glm::vec2 a = quad.min, b = quad.min + quad.size;
    // Strip order: top-left, top-right, bottom-left, bottom-right, with v = 0 at the top.
    const float corners[16] = {a.x, a.y, 0.0f, 0.0f, b.x, a.y, 1.0f, 0.0f, a.x, b.y, 0.0f, 1.0f, b.x, b.y, 1.0f, 1.0f};
    // Bottom and top are swapped to make y run down: in an 800 by 600 viewport, pixel (0, 0) maps
    // to clip (-1, 1) and (800, 600) to (1, -1).
    const glm::mat4 matrix = glm::orthoLH_NO(0.0f, float(viewport.x), float(viewport.y), 0.0f, -1.0f, 1.0f);
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(u_matrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    gl::Uniform4fv(u_colour_, 1, glm::value_ptr(colour));
    gl::Uniform1i(u_surface_, 0);
    gl::Uniform1i(u_cover_, 1);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, cover);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, surface.id);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof(corners)), corners);
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl::BindVertexArray(0);
    return 1;
}

void ScratchDraw::sweep() {
    for (auto it = masks_.begin(); it != masks_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) gl::DeleteTextures(1, &it->second.texture);
            it = masks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
