#pragma once
// An SDL window with a current OpenGL ES 3.0 context (desktop GL 3.3 core as a fallback) and the
// renderer on it. Without a display SDL's offscreen driver is chosen, so the same code renders
// headless machines' screenshots.
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

class Renderer;

class GlWindow {
public:
    struct Options {
        std::string title = "School Day";
        glm::ivec2 size{1280, 720};
        bool visible = true;
        bool resizable = true;
        bool vsync = true;
    };
    // Check ok() afterwards; failures are logged.
    explicit GlWindow(const Options& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    bool gles() const { return gles_; }
    SDL_Window* window() const { return window_; }
    Renderer& renderer() { return *renderer_; }
    glm::ivec2 drawable_size() const;
    // Several windows may coexist: call before drawing.
    void make_current();
    // Shows the frame drawn; under SDL's offscreen driver, returns once it is drawn.
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = true;
    bool video_started_ = false;
    bool wait_for_frame_ = false;  // the driver's swap neither shows the frame nor waits for it
    std::unique_ptr<Renderer> renderer_;
};

// Starts SDL video, choosing the offscreen driver when there is no display. False (logged) if none works.
bool start_sdl_video();

}  // namespace engine
