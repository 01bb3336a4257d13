#pragma once
// The desktop front-end: a window (1280x720, resizable, F11 toggles fullscreen) with an OpenGL ES 3
// context, mouse/touch/keyboard fed into engine::Input, engine::Screen kept at the drawable size,
// sound from the AudioMixer through an SDL audio device (silent dummy device when there is no sound
// card), Platform vibration as gamepad rumble. Losing focus or being minimised notifies the
// AppStateNotifier of the background, regaining focus or being restored of the foreground. run()
// steps the world with the real frame time.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/bitmap.h"

struct SDL_Window;

namespace engine {

class GlWindow;
class World;

class SdlBackend {
public:
    struct Options {
        std::string title = "School Day";
        glm::ivec2 size{1280, 720};
        bool fullscreen = false;
        bool vsync = true;
        float max_step = 0.1f;  // longer frames (a stall, a dragged window) count as this long
    };
    SdlBackend();
    explicit SdlBackend(Options options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False (logged) when no window or GL context could be made.
    bool ok() const;
    // Null when not ok.
    SDL_Window* sdl_window() const;
    // Runs frames until the world asks to quit or the window is closed. Returns false if the
    // backend is not ok. Audio is open only while this runs.
    bool run(World& world);
    // run() in parts, for a host that owns the loop (the browser's animation frames): begin opens
    // the devices and returns false if the backend is not ok or the window is closed already; step
    // plays one frame of the real time since the last, draws it and handles the events, and returns
    // false once the window was closed or the world asked to quit; end closes the devices.
    bool begin(World& world);
    bool step(World& world);
    void end(World& world);
    // Handles pending window and input events for `world`; false once the window was closed.
    bool pump_events(World& world);
    // Draws the world and presents it.
    void present(World& world);
    // Draws the world and reads the window's pixels back (alpha 255), without presenting.
    Bitmap capture(World& world);

private:
    struct Devices;
    Options options_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Devices> devices_;
};

}  // namespace engine
