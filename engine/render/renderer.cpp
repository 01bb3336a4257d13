/*
 * Draws one frame of a world in fixed stages: clear, opaque meshes, sky, blob shadows, transparent
 * meshes, labels and particles, then the screen layers. Meshes are culled and sorted into
 * per-shape instance lists, while flat pieces pass through one shared quad batch that must be
 * flushed before the matrix changes. The stages also share GL state (blend, depth mask, culling,
 * current program), so a stage relies on what the one before it left set. A whole frame may be
 * drawn again when a glyph atlas changes while text is laid out. Without a main camera only the
 * sky and the screen layers are drawn.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/camera.h"
#include "engine/render/glyph_atlas.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_scene.h"
#include "engine/graphics/screen_layer.h"
#include "engine/render/shader.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/text_layout.h"

namespace engine {

namespace {

// The light is squared half-Lambert over an ambient floor: with ambient 0.35 and a white sun, a
// face side-on to the light has h = 0.5 and gets 0.35 + 0.65 * 0.25 = 0.51. The w of i_n0 mixes
// back to the plain colour, so 1 means unlit. The light is worked out per vertex and interpolated.
constexpr const char* mesh_vertex = R"(
in vec3 a_pos; in vec3 a_normal;
in vec4 i_m0; in vec4 i_m1; in vec4 i_m2; in vec4 i_m3;
in vec4 i_n0; in vec4 i_n1; in vec4 i_n2; in vec4 i_colour;
uniform mat4 u_vp; uniform vec3 u_light_dir; uniform vec3 u_light_colour; uniform float u_ambient;
out vec4 v_colour;
void main() {
    mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
    gl_Position = u_vp * (m * vec4(a_pos, 1.0));
    vec3 n = normalize(mat3(i_n0.xyz, i_n1.xyz, i_n2.xyz) * a_normal);
    // Half-Lambert: faces turned away from the sun still get some shape.
    float h = dot(n, u_light_dir) * 0.5 + 0.5;
    vec3 light = vec3(u_ambient) + (1.0 - u_ambient) * h * h * u_light_colour;
    v_colour = vec4(mix(i_colour.rgb * light, i_colour.rgb, i_n0.w), i_colour.a);
}
)";

constexpr const char* mesh_fragment = R"(
in vec4 v_colour;
out vec4 o_colour;
void main() { o_colour = v_colour; }
)";

// The enum value indexes shapes_ and the per-shape lists, which hold six entries, so a new shape
// needs those arrays and the constructor's list extended too.
int shape_index(MeshShape s) { return static_cast<int>(s); }

// Frustum planes (a, b, c, d) with the inside positive, from the rows of the matrix.
std::array<glm::vec4, 6> frustum_planes(const glm::mat4& vp) {
    // glm stores columns, so after the transpose t[i] is row i of the matrix. A point is inside
    // when -w <= x <= w, and likewise for y and z, which gives w + x >= 0 and w - x >= 0 as the
    // plane pairs.
    const glm::mat4 t = glm::transpose(vp);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool outside_frustum(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    // The planes are not normalised, so the radius is scaled by the normal's length instead. For
    // plane (2, 0, 0, 2), a centre at x = -1.6 with radius 0.5 gives -1.2 < -1.0 and is outside. A
    // sphere near a frustum corner can pass although it is out of view, which costs a draw but
    // loses nothing.
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return true;
    return false;
}

// Compares bytes, not values: a NaN matches itself and so does not force a rebuild each frame,
// while 0.0 and -0.0 differ and merely cost one.
bool same_bits(glm::vec3 a, glm::vec3 b) { return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0; }

// The first light in hierarchy order, as a find would meet it; null without one.
const DirectionalLight* scene_sun(RenderScene& scene) {
    const auto& lights = scene.lights();
    if (lights.empty()) return nullptr;
    const DirectionalLight* sun = lights.front().item;
    if (lights.size() == 1) return sun;
    // Keys compare element by element, with a prefix first: {0, 2} comes before {0, 2, 1}, which
    // comes before {1}. They are built only when there are at least two lights to choose between.
    std::vector<int> first = walk_order_key(*sun);
    for (std::size_t i = 1; i < lights.size(); ++i) {
        std::vector<int> at = walk_order_key(*lights[i].item);
        if (at < first) {
            sun = lights[i].item;
            first = std::move(at);
        }
    }
    return sun;
}

}  // namespace

// An early return leaves ok_ false, and render_once then stops before it touches GL or the
// helpers, which may still be null.
Renderer::Renderer(gl::ProcLoader loader, bool gles) : fonts_(FontLibrary::shared()), layouts_(fonts_) {
    if (!gl::load(loader)) {
        log_error("renderer: OpenGL functions could not be loaded");
        return;
    }
    // Has to come before the shader programs are built, since it selects the dialect they are
    // written in.
    set_shader_dialect_gles(gles);
    textures_ = std::make_unique<TextureCache>();
    quads_ = std::make_unique<QuadBatch>();
    quads_->set_white_texture(textures_->white());
    scratch_ = std::make_unique<ScratchDraw>();
    shadows_ = std::make_unique<BlobShadowDraw>();
    // These locations are the contract with the attribute setup below: 0 and 1 come from the
    // shape's vertices, 2 to 9 from the Instance buffer. Change both together.
    mesh_program_ = build_program(mesh_vertex, mesh_fragment,
                                  {{0, "a_pos"}, {1, "a_normal"}, {2, "i_m0"}, {3, "i_m1"}, {4, "i_m2"}, {5, "i_m3"},
                                   {6, "i_n0"}, {7, "i_n1"}, {8, "i_n2"}, {9, "i_colour"}});
    if (!mesh_program_ || !quads_->ok() || !scratch_->ok() || !shadows_->ok()) {
        log_error("renderer: shaders failed");
        return;
    }
    u_vp_ = gl::GetUniformLocation(mesh_program_, "u_vp");
    u_light_dir_ = gl::GetUniformLocation(mesh_program_, "u_light_dir");
    u_light_colour_ = gl::GetUniformLocation(mesh_program_, "u_light_colour");
    u_ambient_ = gl::GetUniformLocation(mesh_program_, "u_ambient");

    const MeshShape all[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule,
                             MeshShape::Cylinder, MeshShape::Plane, MeshShape::Cone};
    for (MeshShape s : all) {
        const ShapeMesh mesh = build_shape_mesh(s);
        ShapeBuffers& b = shapes_[std::size_t(shape_index(s))];
        gl::GenVertexArrays(1, &b.vao);
        gl::GenBuffers(1, &b.vbo);
        gl::GenBuffers(1, &b.ibo);
        gl::GenBuffers(1, &b.instances);
        // The vertex array records the attribute layout and the index buffer bound while it is
        // current, so a draw later needs only this one bind.
        gl::BindVertexArray(b.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, b.vbo);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(float)), mesh.vertices.data(),
                       GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(0);
        // A vertex is six floats: the position at byte 0 and the normal at byte 12.
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                reinterpret_cast<const void*>(3 * sizeof(float)));
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint16_t)),
                       mesh.indices.data(), GL_STATIC_DRAW);
        b.index_count = int(mesh.indices.size());
        // An attribute pointer captures the array buffer bound at that moment, so this bind must
        // precede the instance attributes. The buffer has no storage yet; draw_mesh_pass allocates
        // it on first use.
        gl::BindBuffer(GL_ARRAY_BUFFER, b.instances);
        const GLsizei stride = sizeof(Instance);
        // A mat4 fills four vec4 slots of 16 bytes: column k = 2 goes to location 4 at offset 32.
        // Divisor 1 moves on once per instance rather than once per vertex.
        for (int k = 0; k < 4; ++k) {
            gl::EnableVertexAttribArray(GLuint(2 + k));
            gl::VertexAttribPointer(GLuint(2 + k), 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(offsetof(Instance, model) + std::size_t(k) * 16));
            gl::VertexAttribDivisor(GLuint(2 + k), 1);
        }
        for (int k = 0; k < 3; ++k) {
            gl::EnableVertexAttribArray(GLuint(6 + k));
            gl::VertexAttribPointer(GLuint(6 + k), 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(offsetof(Instance, normal) + std::size_t(k) * 16));
            gl::VertexAttribDivisor(GLuint(6 + k), 1);
        }
        gl::EnableVertexAttribArray(9);
        gl::VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Instance, colour)));
        gl::VertexAttribDivisor(9, 1);
        // Unbinds so that a later index buffer bind cannot land in this shape's vertex array.
        gl::BindVertexArray(0);
    }
    ok_ = true;
}

// Needs the GL context still current. The helpers are released in the reverse of the order they
// were made, and before the members' own destructors would do it.
Renderer::~Renderer() {
    if (!gl::loaded()) return;
    for (ShapeBuffers& b : shapes_) {
        if (b.vao) gl::DeleteVertexArrays(1, &b.vao);
        for (std::uint32_t* id : {&b.vbo, &b.ibo, &b.instances})
            if (*id) gl::DeleteBuffers(1, id);
    }
    if (mesh_program_) gl::DeleteProgram(mesh_program_);
    shadows_.reset();
    scratch_.reset();
    quads_.reset();
    textures_.reset();
}

void Renderer::render(World& world, glm::ivec2 viewport) {
    // Text laid out before an atlas grew in this frame points at old glyph boxes: draw once more,
    // now that every glyph of the frame has its place (this happens only when new glyphs appear).
    for (int pass = 0; pass < 3; ++pass) {
        // Read before drawing, so a change made by this pass is noticed. If the count goes from 4
        // to 5 in the first pass and stays at 5 in the second, the second is the last. Three
        // passes is the cap, even if the atlas is still changing.
        const std::uint64_t reshapes = GlyphAtlas::reshape_count();
        render_once(world, viewport);
        if (GlyphAtlas::reshape_count() == reshapes) break;
    }
    // Called once per frame, not per pass, so a repeated pass still counts as the same frame for
    // the layout cache.
    layouts_.end_frame();
}

void Renderer::render_once(World& world, glm::ivec2 viewport) {
    // Cleared ahead of the early return, so a skipped frame reports zeros, and at the start of a
    // pass, so a redrawn frame is not counted twice.
    stats_ = {};
    if (!ok_ || viewport.x <= 0 || viewport.y <= 0) return;
    gl::Viewport(0, 0, viewport.x, viewport.y);
    // Both the scissor test and the depth mask limit what a clear touches, so they are reset
    // first.
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Alpha accumulates like colour would not: keep the destination opaque where it was.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    RenderScene& scene = world.service<RenderScene>();
    const DirectionalLight* sun = scene_sun(scene);
    if (Camera* camera = Camera::main(world)) {
        const glm::mat4 vp = camera->view_projection(glm::vec2(viewport));
        // Opaque work without blending: the software rasteriser then skips reading the destination.
        gl::Disable(GL_BLEND);
        gather_meshes(scene, vp);
        set_lighting(sun, vp);
        draw_mesh_pass(opaque_, opaque_order_);
        draw_sky(world, sun, viewport, true);
        gl::Enable(GL_BLEND);
        draw_blob_shadows(scene, vp);
        // The sky and the shadows were drawn with programs of their own, so the mesh program is
        // bound again. Its uniforms belong to the program and still hold what set_lighting wrote.
        gl::UseProgram(mesh_program_);
        gl::Enable(GL_DEPTH_TEST);
        // Transparent meshes are hidden by opaque ones but write no depth, so one does not cut out
        // another behind it.
        gl::DepthMask(GL_FALSE);
        draw_mesh_pass(transparent_, transparent_order_);
        gl::DepthMask(GL_TRUE);
        gl::BindVertexArray(0);
        // draw_mesh_pass can leave culling on, which would drop labels whose corners wind the
        // other way.
        gl::Disable(GL_CULL_FACE);
        draw_world_quads(scene, vp, *camera);
    } else {
        gl::Disable(GL_BLEND);
        draw_sky(world, sun, viewport, false);
        gl::Enable(GL_BLEND);
    }
    draw_screen_layers(world, viewport);
    textures_->sweep();
    scratch_->sweep();
}

void Renderer::draw_sky(World& world, const DirectionalLight* light, glm::ivec2 viewport, bool behind_meshes) {
    glm::vec4 top{0.35f, 0.62f, 0.95f, 1.0f}, horizon{0.78f, 0.9f, 1.0f, 1.0f};
    // A sun supplies a gradient, a camera alone a flat background. Either way alpha is replaced by
    // 1 when the quad is filled in, so the sky is opaque.
    if (light) {
        top = light->sky_top;
        horizon = light->sky_horizon;
    } else if (Camera* camera = Camera::main(world)) {
        top = horizon = camera->background;
    }
    gl::Disable(GL_CULL_FACE);
    if (behind_meshes) {
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::DepthMask(GL_FALSE);
    } else {
        gl::Disable(GL_DEPTH_TEST);
    }
    Quad q;
    // Just inside the far end of the orthographic range (-1..1), so depth ~1 where nothing was drawn.
    q.origin = {0.0f, 0.0f, behind_meshes ? 0.9999f : 0.0f};
    q.right = {float(viewport.x), 0.0f, 0.0f};
    q.down = {0.0f, float(viewport.y), 0.0f};
    q.colour = glm::vec4(glm::vec3(top), 1.0f);
    q.colour_bottom = glm::vec4(glm::vec3(horizon), 1.0f);
    quads_->add(q);
    stats_.quads += 1;
    // This projection passes z through unchanged, so 0.9999 becomes a window depth of 0.99995: in
    // front of the cleared 1.0, behind nearly everything drawn. Swapping bottom and top puts y = 0
    // at the top edge. The batch holds only the sky here, so it can take a matrix of its own.
    stats_.draw_calls += quads_->flush(glm::orthoLH_NO(0.0f, float(viewport.x), float(viewport.y), 0.0f, -1.0f, 1.0f));
    gl::DepthMask(GL_TRUE);
}

void Renderer::gather_meshes(RenderScene& scene, const glm::mat4& vp) {
    // clear() keeps the capacity, so a steady scene stops allocating after its first frames.
    for (auto& v : opaque_) v.clear();
    for (auto& v : transparent_) v.clear();
    for (auto& v : opaque_order_) v.clear();
    for (auto& v : transparent_order_) v.clear();
    const glm::mat4 t = glm::transpose(vp);
    const std::array<glm::vec4, 6> planes = frustum_planes(vp);
    for (RenderScene::MeshEntry& e : scene.meshes()) {
        const MeshRenderer* m = e.item;
        // Skipped before the cache is looked at; a mesh that moved while invisible still differs
        // in version and is rebuilt once it shows again.
        if (m->alpha() <= 0.0f) continue;
        MeshDrawCache& c = e.cache;
        const std::uint64_t version = m->transform().world_version();
        // Only placement, offset and size feed the cached matrices. Colour, alpha, shape and the
        // unlit flag are read afresh below, so changing them needs no rebuild; a new input to the
        // matrices must be added to this test.
        if (c.fresh || version != c.world_version || !same_bits(m->center, c.local_centre) || !same_bits(m->size, c.size)) {
            const glm::mat4 placed = m->transform().local_to_world();
            // The scale is applied first, then the offset, so center is in the transform's own
            // units and is not stretched by size.
            const glm::mat4 model = glm::scale(glm::translate(placed, m->center), m->size);
            // Every shape fits the unit box: its corners lie within half the summed axis lengths.
            c.centre = glm::vec3(model[3]);
            // An unrotated size of (2, 1, 1) gives a radius of 2, though its corners are only
            // about 1.22 away. The looser sum also holds when parent scales skew the axes.
            c.radius = 0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) +
                               glm::length(glm::vec3(model[2])));
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale;
            // the shader restores their length.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            c.drawable = std::isfinite(normal[0][0]);  // a zero scale draws nothing
            std::copy_n(glm::value_ptr(model), 16, c.model);
            std::copy_n(glm::value_ptr(normal), 9, c.normal);
            c.world_version = version;
            c.local_centre = m->center;
            c.size = m->size;
            c.fresh = false;
        }
        if (outside_frustum(planes, c.centre, c.radius)) continue;
        if (!c.drawable) continue;
        const glm::vec3 centre = c.centre;
        Instance inst{};
        std::copy_n(c.model, 16, inst.model);
        // Spreads 3x3 columns into vec4 columns: column 2, row 1 moves from index 7 to index 9.
        // The fourth slots stay zero from the initialiser, apart from the first, which takes the
        // unlit flag next.
        for (int col = 0; col < 3; ++col)
            for (int r = 0; r < 3; ++r) inst.normal[col * 4 + r] = c.normal[col * 3 + r];
        inst.normal[3] = m->unlit ? 1.0f : 0.0f;
        std::copy_n(glm::value_ptr(m->colour), 3, inst.colour);
        inst.colour[3] = m->alpha();
        const std::size_t s = std::size_t(shape_index(m->shape));
        const float depth = glm::dot(glm::vec3(t[3]), centre) + t[3].w;  // clip w: distance along the view
        // Alpha from 0.999 up counts as opaque. Transparent depths are negated so one ascending
        // sort serves both lists: depths 3 and 8 become -3 and -8, and the far one comes first.
        const bool transparent = m->alpha() < 0.999f;
        auto& list = (transparent ? transparent_ : opaque_)[s];
        // Opaque near to far lets the depth test skip hidden pixels; transparent far to near blends right.
        (transparent ? transparent_order_ : opaque_order_)[s].push_back(
            {transparent ? -depth : depth, std::uint32_t(list.size())});
        // Must follow the order entry, which took the list's size before this push as the index of
        // this instance.
        list.push_back(inst);
        ++stats_.meshes;
    }
}

void Renderer::draw_blob_shadows(RenderScene& scene, const glm::mat4& vp) {
    const std::array<glm::vec4, 6> planes = frustum_planes(vp);
    for (RenderScene::ShadowEntry& e : scene.shadows()) {
        const BlobShadow* shadow = e.item;
        ShadowDrawCache& c = e.cache;
        const std::uint64_t version = shadow->transform().world_version();
        // Compares the inputs the disc was last built from; a new field that shapes the disc has
        // to be both compared here and stored below.
        if (c.fresh || version != c.world_version || c.radius != shadow->radius || c.opacity != shadow->opacity ||
            c.ground != shadow->ground || c.rest_height != shadow->rest_height || c.fade_height != shadow->fade_height) {
            c.disc = blob_shadow_disc(*shadow);
            c.world_version = version;
            c.radius = shadow->radius;
            c.opacity = shadow->opacity;
            c.ground = shadow->ground;
            c.rest_height = shadow->rest_height;
            c.fade_height = shadow->fade_height;
            c.fresh = false;
        }
        const BlobShadowDisc& disc = c.disc;
        // The square round the disc reaches sqrt(2) radii from its middle.
        if (disc.opacity <= 0.0f || outside_frustum(planes, disc.centre, disc.radius * 1.415f)) continue;
        shadows_->add(disc);
    }
    const int discs = int(shadows_->disc_count());
    // Returns before any state change, so a scene with no visible shadow costs no GL calls here.
    if (discs == 0) return;
    stats_.shadows += discs;
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);  // what lies on the ground, or is seen through it, still draws over it
    stats_.draw_calls += shadows_->flush(vp);
    gl::DepthMask(GL_TRUE);
}

void Renderer::set_lighting(const DirectionalLight* light, const glm::mat4& vp) {
    glm::vec3 to_light = glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));
    glm::vec3 light_colour{1.0f};
    float ambient = 0.35f;
    if (light) {
        // The shader wants the direction from the surface to the light, the reverse of the way the
        // light faces.
        to_light = -light->transform().forward();
        light_colour = light->colour * light->intensity;
        ambient = light->ambient;
    }
    // Uniform calls write to the current program, so it must be bound first. The opaque pass that
    // follows relies on this bind and on the depth state set at the end.
    gl::UseProgram(mesh_program_);
    gl::UniformMatrix4fv(u_vp_, 1, GL_FALSE, glm::value_ptr(vp));
    gl::Uniform3fv(u_light_dir_, 1, glm::value_ptr(to_light));
    gl::Uniform3fv(u_light_colour_, 1, glm::value_ptr(light_colour));
    gl::Uniform1f(u_ambient_, ambient);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
}

void Renderer::draw_mesh_pass(std::array<std::vector<Instance>, 6>& pass, std::array<std::vector<Sorted>, 6>& order) {
    // Planes are seen from both sides; the closed shapes cull their back faces.
    for (std::size_t s = 0; s < shapes_.size(); ++s) {
        auto& unsorted = pass[s];
        if (unsorted.empty()) continue;
        // Sorts small depth and index pairs rather than the 128-byte instances, which are then
        // copied once in the final order. The order holds within one shape; the shapes follow one
        // another by index.
        std::sort(order[s].begin(), order[s].end(), [](const Sorted& a, const Sorted& b) { return a.depth < b.depth; });
        auto& list = upload_[s];
        list.clear();
        for (const Sorted& o : order[s]) list.push_back(unsorted[o.index]);
        ShapeBuffers& b = shapes_[s];
        if (s == std::size_t(shape_index(MeshShape::Plane))) gl::Disable(GL_CULL_FACE);
        else gl::Enable(GL_CULL_FACE);
        gl::BindBuffer(GL_ARRAY_BUFFER, b.instances);
        const std::size_t bytes = list.size() * sizeof(Instance);
        // Growth at least doubles: a buffer for 10 instances (1280 bytes) that needs 11 (1408)
        // becomes 2560, so a slowly growing scene seldom reallocates. The buffer keeps its name,
        // so the vertex array's pointers stay valid.
        if (bytes > b.capacity) {
            b.capacity = std::max(bytes, b.capacity * 2);
            gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.capacity), nullptr, GL_STREAM_DRAW);
        }
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), list.data());
        gl::BindVertexArray(b.vao);
        gl::DrawElementsInstanced(GL_TRIANGLES, b.index_count, GL_UNSIGNED_SHORT, nullptr, GLsizei(list.size()));
        ++stats_.draw_calls;
    }
}

void Renderer::add_text(std::string_view text, const TextStyle& style, glm::vec2 origin, glm::vec2 box,
                        glm::vec4 colour) {
    add_glyphs(layouts_.get(text, style, box), glm::vec3(origin, 0.0f), {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, colour);
}

void Renderer::add_glyphs(const TextLayout& layout, glm::vec3 origin, glm::vec3 right, glm::vec3 down,
                          glm::vec4 colour) {
    if (!layout.atlas || layout.glyphs.empty()) return;
    // Coverage first, then colour: each text costs at most two runs of the batch.
    for (const bool colour_pass : {false, true}) {
        const GlyphAtlas* atlas = colour_pass ? layout.colour_atlas : layout.atlas;
        if (!atlas) continue;
        const std::uint32_t tex = textures_->atlas(*atlas);
        for (const PlacedGlyph& g : layout.glyphs) {
            if (g.colour != colour_pass) continue;
            Quad q;
            // Glyph positions are in layout pixels; with axes of length 0.01 a glyph at (10, 20)
            // lands 0.1 along right and 0.2 along down. The same code thus serves screen and world
            // text.
            q.origin = origin + right * g.position.x + down * g.position.y;
            q.right = right * g.size.x;
            q.down = down * g.size.y;
            q.uv0 = g.uv0;
            q.uv1 = g.uv1;
            // Colour glyphs are multiplied by white to keep their own colours and take only the
            // fade from the text's alpha.
            q.colour = colour_pass ? glm::vec4(1.0f, 1.0f, 1.0f, colour.a) : colour;
            q.texture = tex;
            q.mode = colour_pass ? QuadTexture::Rgba : QuadTexture::Coverage;
            quads_->add(q);
        }
    }
}

void Renderer::draw_world_quads(RenderScene& scene, const glm::mat4& vp, const Camera& camera) {
    const glm::vec3 cam_right = camera.transform().right(), cam_up = camera.transform().up();
    const glm::vec3 eye = camera.transform().position();
    // Signs: laid out in pixels at a fixed size, then mapped onto the label's plane.
    constexpr float label_px = 64.0f;
    for (RenderScene::LabelEntry& e : scene.labels()) {
        const WorldLabel* label = e.item;
        // Written as a negated comparison so that a NaN height is rejected as well.
        if (label->text.empty() || !(label->height > 0.0f)) continue;
        const Transform& t = label->transform();
        // A sign is one-sided: seen from behind it would read mirrored through the wall it hangs on.
        if (glm::dot(t.forward(), eye - t.position()) > 0.0f) continue;
        // World units per layout pixel: a height of 0.5 gives 0.5 / 64 = 0.0078. The height never
        // enters the text style, so labels with the same text ask for the same layout at any size.
        const float unit = label->height / label_px;
        TextStyle style;
        style.pixel_size = label_px;
        style.style = FontStyle::Bold;
        style.align = TextAlign::Center;
        const TextLayout& layout = layouts_.get(label->text, style, {0.0f, 0.0f});
        if (!layout.atlas) continue;
        const glm::vec2 pad{label_px * 0.4f, label_px * 0.2f};
        const glm::vec2 box = layout.size + pad * 2.0f;
        // Layout y grows downwards, hence the negated up axis.
        const glm::vec3 right = t.right() * unit, down = -t.up() * unit;
        // Lifted a hair towards the viewer so the sign never fights the wall it hangs on.
        const glm::vec3 top_left = t.position() - right * (box.x * 0.5f) - down * (box.y * 0.5f) - t.forward() * 0.01f;
        Quad bg;
        bg.origin = top_left;
        bg.right = right * box.x;
        bg.down = down * box.y;
        bg.colour = label->background;
        // Size and radius are in layout pixels while right and down are in world units; the
        // rounding needs only the first two to agree with each other.
        bg.size = box;
        bg.radius = pad.y;
        if (label->background.a > 0.0f) quads_->add(bg);
        // The text sits another 0.002 nearer the viewer than its background and starts inside the
        // padding.
        add_glyphs(layout, top_left + right * pad.x + down * pad.y - t.forward() * 0.002f, right, down, label->colour);
    }
    // In hierarchy order: where two systems' particles overlap, the blend shows which came first.
    particle_order_.clear();
    for (const RenderScene::ParticlesEntry& e : scene.particles())
        if (!e.item->live.empty()) particle_order_.push_back({{}, e.item});
    // Keys are worked out only when there is an order to decide; a lone set keeps an empty key.
    if (particle_order_.size() > 1) {
        for (auto& [key, set] : particle_order_) key = walk_order_key(set->owner());
        std::sort(particle_order_.begin(), particle_order_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    for (const auto& [key, set] : particle_order_) {
        for (const Particle& p : set->live) {
            Quad q;
            // Runs from 1 at birth to 0 at the end, and stays 1 when the lifetime is not positive.
            // With lifetime 3 and age 2.5 it is 0.167, and the fade below multiplies alpha by 0.5.
            const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            // p.size is a half extent: the corner lies one size left and up of the centre and the
            // sides are two sizes long. The camera's axes keep the quad facing the viewer, and a
            // radius of half the side makes it a disc.
            q.origin = p.position - cam_right * p.size + cam_up * p.size;
            q.right = cam_right * (p.size * 2.0f);
            q.down = -cam_up * (p.size * 2.0f);
            q.colour = p.colour;
            q.colour.a *= std::min(1.0f, life * 3.0f);  // fade out over the last third
            q.size = glm::vec2(p.size * 2.0f);
            q.radius = p.size;
            quads_->add(q);
        }
    }
    // Counted first, because the flush empties the batch.
    stats_.quads += int(quads_->quad_count());
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    stats_.draw_calls += quads_->flush(vp);
    gl::DepthMask(GL_TRUE);
}

// Screen pieces into the quad batch, in the order they come.
class Renderer::ScreenPieces : public ScreenDrawSink {
public:
    // Borrows the renderer and lives only for one draw_screen_layers call.
    ScreenPieces(Renderer& r, glm::ivec2 viewport) : r_(r), viewport_(viewport) {}

    bool sprite_size(const Sprite& sprite, glm::ivec2& size) override {
        const TextureInfo tex = r_.textures_->sprite(sprite);
        size = tex.size;
        return tex.id != 0;
    }
    void quad(const ScreenQuad& s) override {
        Quad q;
        q.origin = s.origin;
        q.right = s.right;
        q.down = s.down;
        q.uv0 = s.uv0;
        q.uv1 = s.uv1;
        q.colour = s.colour;
        q.colour_bottom = s.colour_bottom;
        q.size = s.size;
        q.radius = s.radius;
        q.radial_fill = s.radial_fill;
        std::copy_n(s.corner_uv, 4, q.corner_uv);
        q.use_corner_uv = s.use_corner_uv;
        // Without a sprite the texture stays 0 and the quad is still added. A sprite that yields
        // no texture drops the quad instead, so it does not show up as a plain coloured block.
        if (s.sprite) {
            q.texture = r_.textures_->sprite(*s.sprite).id;
            if (!q.texture) return;
        }
        r_.quads_->add(q);
    }
    void text(const ScreenText& t) override {
        TextStyle style;
        style.pixel_size = t.pixel_size;
        style.style = t.bold ? FontStyle::Bold : FontStyle::Regular;
        // Cast by number, so the screen enums and the text enums must keep their values in step.
        style.align = static_cast<TextAlign>(static_cast<int>(t.align));
        style.vertical_align = static_cast<TextVerticalAlign>(static_cast<int>(t.vertical_align));
        // Both branches place text alike; this one merely leaves the unit axes to add_text.
        if (t.right == glm::vec2(1.0f, 0.0f) && t.down == glm::vec2(0.0f, 1.0f)) {
            r_.add_text(t.text, style, t.min, t.box, t.colour);
        } else {
            r_.add_glyphs(r_.layouts_.get(t.text, style, t.box), glm::vec3(t.min, 0.0f), glm::vec3(t.right, 0.0f),
                          glm::vec3(t.down, 0.0f), t.colour);
        }
    }
    void masked_quad(const ScreenMaskedQuad& m) override {
        // Flushing here also keeps the paint order, since the masked quad is drawn at once and not
        // batched.
        r_.flush_screen_quads(viewport_);  // what lies below shows through the cleared parts
        r_.stats_.draw_calls += r_.scratch_->draw(m, *r_.textures_, viewport_);
    }

private:
    Renderer& r_;
    glm::ivec2 viewport_;
};

void Renderer::draw_screen_layers(World& world, glm::ivec2 viewport) {
    // With no depth test, the later piece covers the earlier one, so order alone decides what is
    // on top.
    gl::Disable(GL_DEPTH_TEST);
    const ScreenLayers* layers = world.find_service<ScreenLayers>();
    if (!layers) return;
    ScreenPieces pieces(*this, viewport);
    // By index: a layer may add another while it draws (that one then draws in its place next frame).
    for (std::size_t i = 0; i < layers->in_order().size(); ++i) {
        // A copy, because a layer that adds another may move the list's storage while this one is
        // still running.
        const ScreenLayers::Layer draw = layers->in_order()[i].draw;
        draw(pieces);
        // Flushed per layer, so nothing is left in the batch for the next frame's sky, which uses
        // it first.
        flush_screen_quads(viewport);
    }
}

void Renderer::flush_screen_quads(glm::ivec2 viewport) {
    stats_.quads += int(quads_->quad_count());
    stats_.draw_calls += quads_->flush(glm::orthoLH_NO(0.0f, float(viewport.x), float(viewport.y), 0.0f, -1.0f, 1.0f));
}

Bitmap Renderer::read_pixels(glm::ivec2 size) {
    Bitmap out;
    if (size.x <= 0 || size.y <= 0 || !gl::loaded()) return out;
    out.width = size.x;
    out.height = size.y;
    // Widened before multiplying, so a large size does not overflow int.
    std::vector<std::uint8_t> raw(std::size_t(size.x) * size.y * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    out.rgba.resize(raw.size());
    const std::size_t row = std::size_t(size.x) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // comes from raw row 2.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&raw[std::size_t(size.y - 1 - y) * row], row, &out.rgba[std::size_t(y) * row]);
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace engine
