#include "app/window_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_start.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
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

}  // namespace

int run_window(const Options& options) {
    if (!has_display()) {
        std::fprintf(stderr, "schoolday: there is no display to open a window on; try --headless --autoplay\n");
        return 1;
    }
    // Without a sound card the sound library's probing only prints noise before the silent fallback.
    if (!std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::World world;
    engine::SdlBackend backend;
    if (!backend.ok()) {
        std::fprintf(stderr, "schoolday: no window could be opened here; try --headless\n");
        return 1;
    }
    if (const std::string error = start_game(world, options, false); !error.empty()) {
        std::fprintf(stderr, "schoolday: %s\n", error.c_str());
        return 2;
    }
    if (options.autoplay && options.from_start)
        // As headless: the road ends where it began, in the menu after the completed day.
        world.scenes().on_scene_started([&world](int index, const std::string&) {
            const auto* transcript = game::Transcript::of(world);
            if (index == game::scene::Menu && transcript && transcript->count("level_complete") > 0)
                world.request_quit();
        });
    backend.run(world);
    world.service<engine::PreferencesStore>().close();  // a normal quit flushes
    return 0;
}

}  // namespace app
