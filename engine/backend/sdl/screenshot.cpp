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
    o.size = {64, 64};
    o.visible = false;
    o.resizable = false;
    o.vsync = false;
    return o;
}

std::weak_ptr<GlWindow> g_shared;

std::shared_ptr<GlWindow> shared_window() {
    if (auto w = g_shared.lock()) return w;
    auto w = std::make_shared<GlWindow>(hidden_window());
    g_shared = w;
    return w;
}

}  // namespace

bool window_support_available() {
    static const bool available = [] {
        LogCapture quiet;
        return shared_window()->ok();
    }();
    return available;
}

Screenshotter::Screenshotter() : window_(shared_window()) {}
Screenshotter::~Screenshotter() = default;

bool Screenshotter::ok() const { return window_->ok(); }

Bitmap Screenshotter::capture(World& world, int width, int height) {
    if (!ok()) return {};
    if (width <= 0 || height <= 0 || width > max_side || height > max_side) {
        log_error("screenshot size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
        return {};
    }
    window_->make_current();
    GLuint fbo = 0, colour = 0, depth = 0;
    gl::GenFramebuffers(1, &fbo);
    gl::GenRenderbuffers(1, &colour);
    gl::GenRenderbuffers(1, &depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, colour);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    Bitmap out;
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        Screen& screen = world.service<Screen>();
        const glm::vec2 old_size = screen.size;
        screen.size = {float(width), float(height)};
        window_->renderer().render(world, {width, height});
        out = Renderer::read_pixels({width, height});
        screen.size = old_size;
    } else {
        log_error("screenshot framebuffer incomplete");
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteRenderbuffers(1, &depth);
    gl::DeleteRenderbuffers(1, &colour);
    gl::DeleteFramebuffers(1, &fbo);
    return out;
}

bool write_png(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.empty()) {
        log_error("nothing to write to " + path);
        return false;
    }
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
