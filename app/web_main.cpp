// The page's program: the page's address stands for the command line (`?level=3&autoplay` is
// `--level 3 --autoplay`), the data folder is the browser's (IndexedDB), and the transcript goes
// to the console, one JSON line per event.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "app/options.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/web/web_backend.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/saved_state.h"

namespace {

// "?level=3&autoplay&seed=1" to {"--level", "3", "--autoplay", "--seed", "1"}.
std::vector<std::string> query_args(const std::string& query) {
    std::vector<std::string> args;
    std::size_t at = query.empty() || query[0] != '?' ? 0 : 1;
    while (at < query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        args.push_back("--" + part.substr(0, eq));
        if (eq != std::string::npos) args.push_back(part.substr(eq + 1));
    }
    return args;
}

}  // namespace

int main() {
    std::vector<std::string> args = query_args(emscripten_run_script_string("location.search"));
    // "step" asks for fixed steps (tests compare the page's run with the desktop's headless one).
    bool fixed = false;
    for (const std::string& a : args) fixed = fixed || a == "--step";
    args.insert(args.end(), {"--data-dir", "/data", "--transcript", "/dev/stdout"});
    const app::ParseResult parsed = app::parse_options(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "schoolday: %s\n", parsed.error.c_str());
        return 2;
    }
    // The page's canvas; with no DISPLAY the window code would otherwise pick the offscreen driver.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    // Both live as long as the page: the browser calls the frames after main() has returned.
    static engine::World world;
    static std::unique_ptr<engine::SdlBackend> backend = std::make_unique<engine::SdlBackend>();
    if (!backend->ok()) {
        std::fprintf(stderr, "schoolday: WebGL 2 is not available on this page\n");
        return 1;
    }
    if (const std::string error = app::start_game(world, parsed.options, false); !error.empty()) {
        std::fprintf(stderr, "schoolday: %s\n", error.c_str());
        return app::refused_exit_code;
    }
    // What the browser kept of the child's progress, for a parent's console and the page's test.
    std::printf("schoolday: saved LevelLock %d\n", game::saved_level_lock(world.service<engine::PreferencesStore>()));
    engine::run_in_browser(
        world, *backend,
        [] {
            if (const std::string unsaved = app::end_game(world); !unsaved.empty())
                std::fprintf(stderr, "schoolday: %s\n", unsaved.c_str());
        },
        fixed ? float(parsed.options.step) : 0.0f);
    return 0;
}
