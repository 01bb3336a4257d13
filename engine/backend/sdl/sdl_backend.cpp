/*
 * Connects a world to the desktop through SDL, one frame at a time. A frame runs in a fixed order:
 * the real time since the last one is measured and clamped, the world advances by it, the result
 * is drawn and swapped, then queued events are turned into input, app state and screen size for
 * the next frame. Sound takes a separate path, as SDL's audio thread pulls samples from the mixer
 * while a device is open. begin must come before step, and end must follow to detach from the
 * world's mixer and platform.
 */
#include "engine/backend/sdl/sdl_backend.h"

#include <algorithm>

#include <SDL.h>

#include "engine/ads/app_state_notifier.h"
#include "engine/audio/audio_mixer.h"
#include "engine/backend/sdl/gl_window.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// Called on SDL's audio thread, not the one stepping the world. A stereo float frame is 8 bytes,
// so a request of 8192 bytes asks the mixer for 1024 frames.
void audio_callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2), 2);
}

}  // namespace

struct SdlBackend::Devices {
    SDL_AudioDeviceID audio = 0;
    SDL_GameController* pad = nullptr;
    SdlInput input;
    int vibration_listener = 0;
    Uint64 last_frame = 0;

    void open_audio(AudioMixer& mixer) {
        SDL_AudioSpec want{}, got{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &audio_callback;
        want.userdata = &mixer;
        // Only the frequency may differ from the request; SDL converts the rest, so the callback
        // can rely on float stereo.
        const auto open = [&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE); };
        bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (started) audio = open();
        if (!audio) {
            // No sound card, or no usable driver: a dummy device keeps the mixer paced and the game silent.
            log_info(std::string("no audio device (") + SDL_GetError() + "): running silent");
            // SDL counts subsystem starts and picks the driver on the first, so audio must be
            // fully down before the dummy hint can take effect. The error text is read before
            // this, while it still describes the failed open.
            if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            // Overrides SDL_AUDIODRIVER from the environment, which may name the driver that failed.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (started) audio = open();
            // The hint served this start only; a later begin tries the real driver again.
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!audio) {
                log_error(std::string("no dummy audio either: ") + SDL_GetError());
                if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
                return;
            }
        }
        // The device opens paused, so the mixer knows the actual rate, which may not be 48000,
        // before the first callback arrives.
        mixer.set_output_rate(got.freq);
        mixer.set_device_driven(true);
        SDL_PauseAudioDevice(audio, 0);
    }

    void close_audio(AudioMixer* mixer) {
        if (audio) {
            // Closing the device ends its callbacks, so the mixer is told it is no longer
            // device-driven only once the audio thread has stopped pulling from it.
            SDL_CloseAudioDevice(audio);
            audio = 0;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (mixer) mixer->set_device_driven(false);
    }

    void open_pad() {
        if (pad) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && (pad = SDL_GameControllerOpen(i))) return;
    }

    // Both motors at 0xC000 of 0xFFFF, about 75%, for 300 ms; without a pad the request is
    // dropped.
    void rumble() {
        if (pad) SDL_GameControllerRumble(pad, 0xC000, 0xC000, 300);
    }
};

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}

SdlBackend::SdlBackend(Options options) : options_(std::move(options)), devices_(std::make_unique<Devices>()) {
    GlWindow::Options w;
    w.title = options_.title;
    w.size = options_.size;
    w.vsync = options_.vsync;
    window_ = std::make_unique<GlWindow>(w);
    if (window_->ok() && options_.fullscreen) SDL_SetWindowFullscreen(window_->window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) devices_->open_pad();
}

SdlBackend::~SdlBackend() {
    // The pad has to be closed while its subsystem is still running.
    if (devices_->pad) SDL_GameControllerClose(devices_->pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    window_.reset();
}

bool SdlBackend::ok() const { return window_ && window_->ok(); }

SDL_Window* SdlBackend::sdl_window() const { return ok() ? window_->window() : nullptr; }

// Needs ok() to hold. Every queued event is handled even after a quit, which only changes the
// result.
bool SdlBackend::pump_events(World& world) {
    Input& input = world.service<Input>();
    SdlInput& translate = devices_->input;
    const auto measure = [&] {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_->window(), &ww, &wh);
        translate.set_sizes({ww, wh}, window_->drawable_size());
    };
    measure();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            open = false;
            continue;
        }
        // Measured again at once, so that pointer events later in the same batch are scaled by the
        // new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) measure();
        if (e.type == SDL_WINDOWEVENT) {
            // Leaving the window (another one focused, minimised or hidden) sends the app to the
            // background, where the game's time and sounds stand still.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED: world.service<AppStateNotifier>().notify(AppState::Background); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: world.service<AppStateNotifier>().notify(AppState::Foreground); break;
                default: break;
            }
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
            const bool full = SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            if (SDL_SetWindowFullscreen(window_->window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                log_error(std::string("fullscreen could not be toggled: ") + SDL_GetError());
        }
        if (translate.handle(e, input)) continue;
        if (e.type == SDL_CONTROLLERDEVICEADDED) {
            devices_->open_pad();
        } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
            // A reference, so clearing it also stops rumble() and lets open_pad() take the next
            // pad. The removal event carries an instance id, hence the comparison with the open
            // pad's own; another pad's removal changes nothing.
            SDL_GameController*& pad = devices_->pad;
            if (pad && SDL_GameControllerGetJoystick(pad) &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
                SDL_GameControllerClose(pad);
                pad = nullptr;
            }
        }
    }
    const glm::ivec2 now = window_->drawable_size();
    // A window without a drawable area leaves the last usable size in place.
    if (now.x > 0 && now.y > 0) world.service<Screen>().size = glm::vec2(now);
    return open;
}

void SdlBackend::present(World& world) {
    const glm::ivec2 size = window_->drawable_size();
    window_->make_current();
    window_->renderer().render(world, size);
    window_->swap();
}

Bitmap SdlBackend::capture(World& world) {
    if (!ok()) return {};
    const glm::ivec2 size = window_->drawable_size();
    window_->make_current();
    window_->renderer().render(world, size);
    // Read before any swap, after which the back buffer's contents are undefined.
    return Renderer::read_pixels(size);
}

bool SdlBackend::run(World& world) {
    if (!ok()) return false;
    // ok() was checked, so false here means the window closed during the first batch of events.
    // The devices are open by then, which is why end() runs even if no frame did.
    bool open = begin(world);
    while (open && !world.quit_requested()) open = step(world);
    end(world);
    return true;
}

bool SdlBackend::begin(World& world) {
    if (!ok()) return false;
    devices_->open_audio(world.service<AudioMixer>());
    Platform& platform = world.service<Platform>();
    platform.set_headless(false);
    Devices* d = devices_.get();
    // The listener keeps a raw pointer to the devices, so end() must remove it before this backend
    // is destroyed.
    d->vibration_listener = platform.add_vibration_listener([d] { d->rumble(); });
    // Starts the clock after the devices are open, so their opening time is not counted in the
    // first frame.
    d->last_frame = SDL_GetPerformanceCounter();
    return pump_events(world);
}

bool SdlBackend::step(World& world) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    // With the default max_step a stall of 2.5 s advances the world by 0.1 s. The remaining 2.4 s
    // are dropped, not caught up, because last_frame moves to now regardless.
    const float step = std::clamp(float(double(now - devices_->last_frame) / freq), 0.0f, options_.max_step);
    devices_->last_frame = now;
    world.frame(step);
    if (world.quit_requested()) return false;
    present(world);
    return pump_events(world);
}

void SdlBackend::end(World& world) {
    world.service<Platform>().remove_listener(devices_->vibration_listener);
    devices_->close_audio(&world.service<AudioMixer>());
}

}  // namespace engine
