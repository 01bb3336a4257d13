#pragma once
// Draws a World into the current framebuffer: every active MeshRenderer in view (instanced, one
// draw per shape, opaque front to back without blending), the sky behind them, the blob shadows on
// the ground (one draw for all, blended, no depth writes), transparent meshes back to front, world
// labels, particles, then the world's screen layers (the canvases, the test ads above them).
// The world's drawables come from its RenderScene (a mesh's matrices are worked out again only when
// its placement, offset or size changed); the screen's look comes as plain quads and texts from
// whoever added a screen layer.
// Needs a current OpenGL ES 3 (or GL 3.3 core) context for its whole life.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/blob_shadow_draw.h"
#include "engine/render/font_library.h"
#include "engine/render/gl_api.h"
#include "engine/render/quad_batch.h"
#include "engine/render/scratch_draw.h"
#include "engine/render/text_layout_cache.h"
#include "engine/render/texture_cache.h"

namespace engine {

class Camera;
class DirectionalLight;
class ParticleSet;
class RenderScene;
class World;

struct RenderStats {
    int draw_calls = 0;
    int meshes = 0;
    int quads = 0;
    int shadows = 0;  // blob shadow discs in view
};

class Renderer {
public:
    // Loads the GL entry points through `loader`; `gles` picks the shader dialect.
    explicit Renderer(gl::ProcLoader loader, bool gles = true);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False (error logged) when GL functions or shaders are missing; render() then does nothing.
    bool ok() const { return ok_; }
    void render(World& world, glm::ivec2 viewport);
    const RenderStats& stats() const { return stats_; }

    // The bound framebuffer's pixels, top row first, alpha forced to 255.
    static Bitmap read_pixels(glm::ivec2 size);

private:
    class ScreenPieces;
    void render_once(World& world, glm::ivec2 viewport);
    struct ShapeBuffers {
        std::uint32_t vao = 0, vbo = 0, ibo = 0, instances = 0;
        int index_count = 0;
        std::size_t capacity = 0;
    };
    struct Instance {
        float model[16];
        float normal[12];  // three columns; the first's w is the unlit flag
        float colour[4];
    };
    struct Sorted {
        float depth;
        std::uint32_t index;
    };
    // behind_meshes: drawn at the far plane after the opaque meshes, shading only what they left.
    // `light` null: the main camera's background, or a default sky without one.
    void draw_sky(World& world, const DirectionalLight* light, glm::ivec2 viewport, bool behind_meshes);
    void gather_meshes(RenderScene& scene, const glm::mat4& view_projection);
    void draw_mesh_pass(std::array<std::vector<Instance>, 6>& pass, std::array<std::vector<Sorted>, 6>& order);
    void draw_blob_shadows(RenderScene& scene, const glm::mat4& view_projection);
    void set_lighting(const DirectionalLight* light, const glm::mat4& view_projection);
    void draw_world_quads(RenderScene& scene, const glm::mat4& view_projection, const Camera& camera);
    // The world's ScreenLayers over everything, bottom first.
    void draw_screen_layers(World& world, glm::ivec2 viewport);
    // Draws the batched quads in screen pixels (top-left origin) and counts them.
    void flush_screen_quads(glm::ivec2 viewport);
    void add_text(std::string_view text, const TextStyle& style, glm::vec2 origin, glm::vec2 box, glm::vec4 colour);
    // A layout's glyphs with its pixel (0, 0) at `origin`, one pixel being `right` and `down`: coverage
    // glyphs tinted `colour`, then colour glyphs in their own colours at its alpha.
    void add_glyphs(const TextLayout& layout, glm::vec3 origin, glm::vec3 right, glm::vec3 down, glm::vec4 colour);

    bool ok_ = false;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<QuadBatch> quads_;
    std::unique_ptr<ScratchDraw> scratch_;
    std::unique_ptr<BlobShadowDraw> shadows_;
    std::uint32_t mesh_program_ = 0;
    int u_vp_ = -1, u_light_dir_ = -1, u_light_colour_ = -1, u_ambient_ = -1;
    std::array<ShapeBuffers, 6> shapes_{};
    std::array<std::vector<Instance>, 6> opaque_{}, transparent_{}, upload_{};
    std::array<std::vector<Sorted>, 6> opaque_order_{}, transparent_order_{};
    std::vector<std::pair<std::vector<int>, const ParticleSet*>> particle_order_;
    RenderStats stats_;
    FontLibrary& fonts_;
    TextLayoutCache layouts_;
};

}  // namespace engine
