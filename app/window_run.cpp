#include "app/window_run.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_start.h"
#include "app/window_notice.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/frame_phase.h"
#include "engine/core/world.h"
#include "game/core/transcript.h"
#include "game/start/session.h"

namespace app {

namespace {

bool has_display() {
    // A video driver named by hand (offscreen for tests and benchmarks) is taken at its word.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(v); value && *value) return true;
    return false;
}

// The error output's words, and the same in the window, where a parent may be the only one to see them.
void tell(engine::SdlBackend& backend, std::string words) {
    std::fprintf(stderr, "schoolday: %s\n", words.c_str());
    if (!backend.ok()) return;
    words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    show_notice(backend, words);
}

}  // namespace

int run_window(const Options& options) {
    if (!has_display()) {
        std::fprintf(stderr, "schoolday: there is no display to open a window on; try --headless --autoplay\n");
        return 1;
    }
    // Without a sound card the sound library's probing only prints noise before the silent fallback.
    if (!std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::World world;
    // Before the game's window: a second copy brings up only a small one that says why it stops.
    if (const std::string refusal = check_start(world, options); !refusal.empty()) {
        engine::SdlBackend::Options small;
        small.size = {720, 270};
        small.vsync = false;
        engine::SdlBackend notice(small);
        tell(notice, refusal);
        return refused_exit_code;
    }
    engine::SdlBackend backend;
    if (!backend.ok()) {
        std::fprintf(stderr, "schoolday: no window could be opened here; try --headless\n");
        return 1;
    }
    if (const std::string error = start_game(world, options, false); !error.empty()) {
        tell(backend, error);
        return refused_exit_code;
    }
    if (options.autoplay && options.from_start)
        // As headless: the road ends where it began, in the menu after the completed day.
        world.scenes().on_scene_started([&world](int index, const std::string&) {
            const auto* transcript = game::Transcript::of(world);
            if (index == game::scene::Menu && transcript && transcript->count("level_complete") > 0)
                world.request_quit();
        });
    if (options.frames > 0)
        world.add_phase_hook(engine::FramePhase::Render, [&world, frames = options.frames] {
            if (world.time().frame_count >= frames) world.request_quit();
        });
    backend.run(world);
    if (const std::string unsaved = end_game(world); !unsaved.empty()) {
        tell(backend, unsaved);
        return unsaved_exit_code;
    }
    return 0;
}

}  // namespace app
