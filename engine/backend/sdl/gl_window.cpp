#include "engine/backend/sdl/gl_window.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

void* proc_address(const char* name) { return SDL_GL_GetProcAddress(name); }

// The window whose context the loaded GL entry points came from.
const GlWindow* g_loaded_for = nullptr;

}  // namespace

bool start_sdl_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool no_display = (!display || !*display) && (!wayland || !*wayland);
    // Empty display variables count as absent. The offscreen driver is hinted only when
    // SDL_VIDEODRIVER is unset, so an explicit choice stands.
    if (no_display && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Saved now because the second attempt can overwrite SDL's error text; the log then reports
    // the original failure.
    const std::string first = SDL_GetError();
    if (!no_display) {
        // A display that does not answer: try without it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    log_error("SDL video could not start: " + first);
    return false;
}

GlWindow::GlWindow(const Options& options) {
    if (!start_sdl_video()) return;
    video_started_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}};
    std::string errors;
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.size.x, options.size.y, flags);
        if (!window_) {
            errors += std::string(" window: ") + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = a.gles;
            break;
        }
        errors += std::string(" context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        log_error("no OpenGL ES 3 or GL 3.3 context:" + errors);
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const char* driver = SDL_GetCurrentVideoDriver();
    wait_for_frame_ = driver && std::string_view(driver) == "offscreen";
    auto renderer = std::make_unique<Renderer>(&proc_address, gles_);
    g_loaded_for = this;
    if (renderer->ok()) renderer_ = std::move(renderer);
}

GlWindow::~GlWindow() {
    // The renderer's GL objects must be freed in their own context, so it is made current first;
    // then renderer, context and window go in that order.
    make_current();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (g_loaded_for == this) g_loaded_for = nullptr;
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::drawable_size() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::make_current() {
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    // Entry points may belong to the context they were loaded with: reload after a switch.
    if (g_loaded_for != this && gl::load(&proc_address)) g_loaded_for = this;
}

void GlWindow::swap() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    // The offscreen driver's swap of its pbuffer does nothing, so a frame loop would run ahead of the
    // software renderer, which queues every frame not drawn yet: gigabytes within seconds. A shown
    // frame waits like this, so this one does too.
    if (wait_for_frame_) gl::Finish();
}

}  // namespace engine
