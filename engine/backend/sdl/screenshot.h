#pragma once
// Pictures of a world without a window on screen: an SDL offscreen (EGL) context, or a hidden
// window when a display is there, rendering into a framebuffer object of the asked size.
#include <memory>
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

class GlWindow;
class World;

// True when an OpenGL ES 3 (or GL 3.3) context can be made here, with or without a display.
bool window_support_available();

// Keeps the context between shots (making one costs tens of milliseconds). Every Screenshotter
// alive shares one hidden window: SDL's offscreen driver tears the whole EGL display down with any
// of its windows, so two independent ones cannot coexist. Do not use it while an SdlBackend window
// is open; SdlBackend::capture() takes pictures of that one.
class Screenshotter {
public:
    Screenshotter();
    ~Screenshotter();
    Screenshotter(const Screenshotter&) = delete;
    Screenshotter& operator=(const Screenshotter&) = delete;

    bool ok() const;
    // Draws the world as it stands (no frame is stepped) at width x height; the Screen service
    // reads that size during the draw and gets its old size back afterwards. Empty on failure.
    Bitmap capture(World& world, int width, int height);
    // The same draw without reading pixels back, for frame loops: returns once the software
    // renderer has finished the frame. The framebuffer is kept while the size stays the same.
    bool draw(World& world, int width, int height);

    struct Shared;  // the hidden window and its framebuffer, shared by every Screenshotter

private:
    bool draw_frame(World& world, int width, int height);
    std::shared_ptr<Shared> shared_;
};

// Writes an RGBA picture as PNG; false (logged) on failure.
bool write_png(const Bitmap& bitmap, const std::string& path);

// One shot: capture, then write_png. False (logged) on failure.
bool render_to_png(World& world, const std::string& path, int width = 1280, int height = 720);

}  // namespace engine
