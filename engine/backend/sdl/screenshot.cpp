/*
 * Renders a world into an offscreen framebuffer and reads it back or just waits for it to finish.
 * The Screenshotters alive share one hidden window and framebuffer through a weak pointer, so the
 * last one to go frees both. Each shot makes the context current, binds a framebuffer of the right
 * size, draws, and unbinds it again. Because the target is shared, a shot of another size replaces
 * the framebuffer for all of them.
 */
#include "engine/backend/sdl/screenshot.h"

#include <stb_image_write.h>

#include "engine/backend/sdl/gl_window.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/gl_api.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr int max_side = 8192;

GlWindow::Options hidden_window() {
    GlWindow::Options o;
    // The window's own size does not affect the pictures, which are drawn into the framebuffer.
    o.size = {64, 64};
    o.visible = false;
    o.resizable = false;
    o.vsync = false;
    return o;
}

}  // namespace

// The hidden window and a framebuffer kept at the last size asked for; the framebuffer goes before
// the context that owns it.
struct Screenshotter::Shared {
    GlWindow window{hidden_window()};
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;

    ~Shared() { release(); }

    void release() {
        // A zero fbo means nothing is held, so bind() can call this before its first allocation.
        if (!fbo) return;
        // Another window's context may be current by now, and these names mean something only in
        // their own.
        window.make_current();
        gl::DeleteRenderbuffers(1, &depth);
        gl::DeleteRenderbuffers(1, &colour);
        gl::DeleteFramebuffers(1, &fbo);
        fbo = colour = depth = 0;
        width = height = 0;
    }

    // Binds a complete framebuffer of this size; false (logged) if GL refuses one.
    bool bind(int w, int h) {
        // Repeated shots of one size take this path and allocate nothing; any change in width or
        // height rebuilds all three objects.
        if (fbo && w == width && h == height) {
            gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
            return true;
        }
        release();
        gl::GenFramebuffers(1, &fbo);
        gl::GenRenderbuffers(1, &colour);
        gl::GenRenderbuffers(1, &depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, colour);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log_error("screenshot framebuffer incomplete");
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            return false;
        }
        // The size is recorded only once the framebuffer is complete, so a failed attempt cannot
        // match the reuse test above.
        width = w;
        height = h;
        return true;
    }
};

namespace {

std::weak_ptr<Screenshotter::Shared> g_shared;

std::shared_ptr<Screenshotter::Shared> shared_target() {
    if (auto s = g_shared.lock()) return s;
    auto s = std::make_shared<Screenshotter::Shared>();
    g_shared = s;
    return s;
}

}  // namespace

bool window_support_available() {
    // The probe runs once per process and its answer is kept. Its window is released straight
    // after unless a Screenshotter is holding it.
    static const bool available = [] {
        LogCapture quiet;
        return shared_target()->window.ok();
    }();
    return available;
}

Screenshotter::Screenshotter() : shared_(shared_target()) {}
Screenshotter::~Screenshotter() = default;

bool Screenshotter::ok() const { return shared_->window.ok(); }

// On success the framebuffer stays bound, so the caller can read or finish it and must then unbind
// it.
bool Screenshotter::draw_frame(World& world, int width, int height) {
    if (!ok()) return false;
    // Checked before GL is asked to allocate: 8192 is accepted, 8193 is not.
    if (width <= 0 || height <= 0 || width > max_side || height > max_side) {
        log_error("screenshot size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
        return false;
    }
    shared_->window.make_current();
    if (!shared_->bind(width, height)) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    Screen& screen = world.service<Screen>();
    // The world's own idea of the screen size is put back after the draw, so a shot does not
    // disturb later frames.
    const glm::vec2 old_size = screen.size;
    screen.size = {float(width), float(height)};
    shared_->window.renderer().render(world, {width, height});
    screen.size = old_size;
    return true;
}

Bitmap Screenshotter::capture(World& world, int width, int height) {
    Bitmap out;
    if (!draw_frame(world, width, height)) return out;
    // The pixels have to be read before the framebuffer is unbound.
    out = Renderer::read_pixels({width, height});
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return out;
}

bool Screenshotter::draw(World& world, int width, int height) {
    if (!draw_frame(world, width, height)) return false;
    // GL may queue commands, so this blocks until the drawing is really done.
    gl::Finish();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool write_png(const Bitmap& bitmap, const std::string& path) {
    // A failed capture arrives here as an empty bitmap, which is why render_to_png() can pass its
    // result straight on.
    if (bitmap.empty()) {
        log_error("nothing to write to " + path);
        return false;
    }
    // Rows are tightly packed RGBA, so the stride is four bytes a pixel: 5120 for a width of 1280.
    if (!stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(), bitmap.width * 4)) {
        log_error("cannot write picture " + path);
        return false;
    }
    return true;
}

bool render_to_png(World& world, const std::string& path, int width, int height) {
    Screenshotter shots;
    if (!shots.ok()) {
        log_error("no OpenGL context for a screenshot");
        return false;
    }
    return write_png(shots.capture(world, width, height), path);
}

}  // namespace engine
