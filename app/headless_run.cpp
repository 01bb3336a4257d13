/*
 * Plays the game in a loop of fixed steps and turns what happened into an exit code. The loop
 * learns of the day's course from the transcript: after each frame it reads the events added since
 * the last one and decides whether the run is over. The background script and the clearance check
 * act between the frame and that reading, so what they record is seen in the same pass. After the
 * loop come the summary and then the last save, which can still change the exit code.
 */
#include "app/headless_run.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "app/ad_clearance.h"
#include "app/background_script.h"
#include "app/game_start.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "game/start/session.h"

namespace app {
namespace {

constexpr double kStuckAfterGameSeconds = 600.0;
// --check-ad-clearance: the level's end shows its stars, then its panel, the rating popup maybe
// and an ad break; this many game seconds see them all.
constexpr double kLookAfterLevelSeconds = 8.0;
// Exit codes: 3 blocked day, 4 no progress, 5 no screenshot; 2 and 6 are in game_start.h.

bool is_progress(const std::string& event) {
    // These events restart the stuck timer in run_headless; an event left out here does not count
    // as the day moving on.
    return event == "errand" || event == "arrive" || event == "lesson" || event == "complete" ||
           event == "level_complete" || event == "scene";
}

}  // namespace

std::string summary_line(int level, bool complete, double play_seconds, double wall_seconds) {
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %s, play time %.1f s, wall time %.1f s", level,
                  complete ? "complete" : "not complete", play_seconds, wall_seconds);
    return line;
}

int run_headless(const Options& options) {
    const auto began = std::chrono::steady_clock::now();
    engine::World world;
    if (const std::string error = start_game(world, options, true); !error.empty()) {
        std::fprintf(stderr, "schoolday: %s\n", error.c_str());
        return refused_exit_code;
    }

    // The screen is sized after start_game has set up the world and before the first frame, so no
    // frame runs at another size.
    world.service<engine::Screen>().size = {float(options.screen_width), float(options.screen_height)};
    world.service<engine::Screen>().density = options.density;
    world.service<engine::OfflineAdNetwork>().density = options.density;
    std::optional<AdClearanceCheck> clearance;
    if (options.check_ad_clearance) clearance.emplace();
    // The check also looks at what follows a level's end (its panel and popups) for a while.
    double look_until = -1.0;
    auto& transcript = world.service<game::Transcript>();
    engine::HeadlessRunner runner(world, static_cast<float>(options.step));
    BackgroundScript background(options.background_at);
    // Index of the first unread event. It is kept across frames, so an event is handled once.
    std::size_t seen = 0;
    double last_progress = 0.0;
    int exit_code = 0;
    bool day_done = false;  // --from-start: the level was completed; the run ends back in the menu
    int completed_level = 0;
    for (long long frame = 0;; ++frame) {
        // Tested before the frame is played, so --frames 3 plays frames 0, 1 and 2.
        if (options.frames > 0 && frame >= options.frames) break;
        world.frame(runner.fixed_step());
        if (world.quit_requested()) break;
        background.step(world);
        if (clearance) clearance->step(world);
        const auto& events = transcript.events();
        bool done = false;
        for (; seen < events.size(); ++seen) {
            const game::TranscriptEvent& e = events[seen];
            if (is_progress(e.event)) last_progress = world.time().time;
            // A screenshot asked for a later time waits for it.
            if (e.event == "level_complete" && options.autoplay && !options.from_start && options.screenshot.empty()) {
                if (clearance) look_until = world.time().time + kLookAfterLevelSeconds;
                else done = true;
            }
            if (e.event == "level_complete") {
                day_done = true;
                completed_level = static_cast<int>(e.number("level"));
            }
            // The menu also comes up before the day when starting from the splash; day_done makes
            // only a menu scene after the completed level end the run.
            if (options.from_start && day_done && e.event == "scene" && e.number("index") == game::scene::Menu)
                done = true;
            if (e.event == "blocked") {
                std::fprintf(stderr, "schoolday: the day cannot go on: %s\n", e.text("what").c_str());
                exit_code = 3;
                done = true;
            }
        }
        // The small tolerance lets a time summed from many steps count as reached when rounding
        // leaves it a hair short. Without --at the target is 0, so the first frame is taken.
        if (!options.screenshot.empty() && world.time().time + 1e-9 >= options.screenshot_at.value_or(0.0)) {
            if (!engine::render_to_png(world, options.screenshot, options.screen_width, options.screen_height)) {
                std::fprintf(stderr, "schoolday: the screenshot could not be made\n");
                exit_code = 5;
            }
            break;
        }
        if (look_until >= 0.0 && world.time().time >= look_until) done = true;
        if (done) break;
        // Only the autopilot is held to this limit; without it, a run where nothing happens goes
        // on.
        if (options.autoplay && world.time().time - last_progress > kStuckAfterGameSeconds) {
            std::fprintf(stderr, "schoolday: no progress for ten minutes of game time; stopping\n");
            exit_code = 4;
            break;
        }
    }
    if (options.summary) {
        // With no completed level in the transcript, the level comes from the store, read here
        // before end_game closes the saved state.
        const int level = day_done ? completed_level
                                   : world.service<engine::PreferencesStore>().get_int(game::keys::SelectedLevel);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%s\n", summary_line(level, day_done, world.time().time, wall).c_str());
        std::fflush(stdout);
    }
    if (const std::string unsaved = end_game(world); !unsaved.empty()) {
        std::fprintf(stderr, "schoolday: %s\n", unsaved.c_str());
        // An earlier failure keeps its own code; the unsaved code replaces only a 0.
        if (exit_code == 0) exit_code = unsaved_exit_code;
    }
    return exit_code;
}

}  // namespace app
