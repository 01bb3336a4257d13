#include "engine/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "engine/audio/audio_mixer.h"
#include "engine/backend/sdl/gl_window.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

std::optional<Key> key_of(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_F11: return Key::F11;
        default: return std::nullopt;
    }
}

void audio_callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2), 2);
}

}  // namespace

struct SdlBackend::Devices {
    SDL_AudioDeviceID audio = 0;
    SDL_GameController* pad = nullptr;
    SDL_FingerID finger = 0;
    bool finger_down = false;
    int vibration_listener = 0;
    Platform* platform = nullptr;

    void open_audio(AudioMixer& mixer) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_error(std::string("SDL audio could not start: ") + SDL_GetError());
            return;
        }
        SDL_AudioSpec want{}, got{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &audio_callback;
        want.userdata = &mixer;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!audio) {
            // No sound card: a dummy device keeps the mixer paced and the game silent.
            log_info(std::string("no audio device (") + SDL_GetError() + "): running silent");
            SDL_AudioQuit();
            if (SDL_AudioInit("dummy") == 0) audio = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (!audio) {
                log_error(std::string("no dummy audio either: ") + SDL_GetError());
                return;
            }
        }
        mixer.set_output_rate(got.freq);
        mixer.set_device_driven(true);
        SDL_PauseAudioDevice(audio, 0);
    }

    void close_audio(AudioMixer* mixer) {
        if (audio) {
            SDL_CloseAudioDevice(audio);
            audio = 0;
        }
        if (mixer) mixer->set_device_driven(false);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void open_pad() {
        if (pad) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && (pad = SDL_GameControllerOpen(i))) return;
    }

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
    if (devices_->pad) SDL_GameControllerClose(devices_->pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    window_.reset();
}

bool SdlBackend::ok() const { return window_ && window_->ok(); }

bool SdlBackend::pump_events(World& world) {
    Input& input = world.service<Input>();
    const glm::ivec2 drawable = window_->drawable_size();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_->window(), &ww, &wh);
    // Events come in window points; the game works in drawable pixels.
    const glm::vec2 scale{ww > 0 ? float(drawable.x) / float(ww) : 1.0f, wh > 0 ? float(drawable.y) / float(wh) : 1.0f};
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.feed_pointer_move(glm::vec2(e.motion.x, e.motion.y) * scale);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) input.feed_pointer_press(glm::vec2(e.button.x, e.button.y) * scale);
                else input.feed_pointer_release(glm::vec2(e.button.x, e.button.y) * scale);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const glm::vec2 p{e.tfinger.x * float(drawable.x), e.tfinger.y * float(drawable.y)};
                Devices& d = *devices_;
                if (e.type == SDL_FINGERDOWN && !d.finger_down) {
                    d.finger_down = true;
                    d.finger = e.tfinger.fingerId;
                    input.feed_pointer_press(p, true);
                } else if (d.finger_down && e.tfinger.fingerId == d.finger) {
                    if (e.type == SDL_FINGERMOTION) input.feed_pointer_move(p, true);
                    if (e.type == SDL_FINGERUP) {
                        input.feed_pointer_release(p, true);
                        d.finger_down = false;
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11) {
                    const bool full = SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_->window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                if (const auto k = key_of(e.key.keysym.sym)) input.feed_key(*k, down);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: devices_->open_pad(); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (devices_->pad && SDL_GameControllerGetJoystick(devices_->pad) &&
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(devices_->pad)) == e.cdevice.which) {
                    SDL_GameControllerClose(devices_->pad);
                    devices_->pad = nullptr;
                }
                break;
            default: break;
        }
    }
    const glm::ivec2 now = window_->drawable_size();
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
    return Renderer::read_pixels(size);
}

bool SdlBackend::run(World& world) {
    if (!ok()) return false;
    AudioMixer& mixer = world.service<AudioMixer>();
    devices_->open_audio(mixer);
    Platform& platform = world.service<Platform>();
    platform.set_headless(false);
    Devices* d = devices_.get();
    const int listener = platform.add_vibration_listener([d] { d->rumble(); });

    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    bool open = pump_events(world);
    while (open && !world.quit_requested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float step = std::clamp(float(double(now - last) / freq), 0.0f, options_.max_step);
        last = now;
        world.frame(step);
        if (world.quit_requested()) break;
        present(world);
        open = pump_events(world);
    }
    platform.remove_listener(listener);
    devices_->close_audio(&mixer);
    return true;
}

}  // namespace engine
