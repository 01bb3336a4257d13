// How many times faster than real time each level plays: every level (or those named on the
// command line, `bench_levels 3 7`) played headless by the autopilot with character 0 and seed 1,
// from the start of the school scene to the level-complete panel, in a fresh world and data
// directory as the program does it. Prints, per level, the play time (frames times the fixed step),
// the wall time and their ratio, and the lowest ratio, which should stay at or above 200.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_start.h"
#include "app/options.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"

namespace {

constexpr int kLevels = 20;
constexpr long long kMostFrames = 60LL * 60 * 20;  // twenty minutes of play: the autopilot is stuck

struct LevelRun {
    long long frames = 0;
    double play_seconds = 0.0;
    double wall_seconds = 0.0;
    bool completed = false;
};

LevelRun play(int level) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("bench_levels_" + std::to_string(getpid()) + "_" + std::to_string(level));
    std::filesystem::create_directories(dir);
    LevelRun out;
    {
        engine::LogCapture quiet;
        engine::World world;
        app::Options options;
        options.headless = true;
        options.level = level;
        options.character = 0;
        options.seed = 1;
        options.autoplay = true;
        options.data_dir = dir.string();
        const auto begin = std::chrono::steady_clock::now();
        app::start_game(world, options, true);
        auto& transcript = world.service<game::Transcript>();
        engine::HeadlessRunner runner(world, static_cast<float>(options.step));
        while (out.frames < kMostFrames && !world.quit_requested()) {
            world.frame(runner.fixed_step());
            ++out.frames;
            if (transcript.count("level_complete") > 0) {
                out.completed = true;
                break;
            }
        }
        out.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        out.play_seconds = static_cast<double>(out.frames) * options.step;
        world.service<engine::PreferencesStore>().close();
    }
    std::filesystem::remove_all(dir);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const int n = std::atoi(argv[i]);
        if (n < 1 || n > kLevels) {
            std::fprintf(stderr, "usage: bench_levels [level 1..%d ...]\n", kLevels);
            return 2;
        }
        levels.push_back(n);
    }
    if (levels.empty())
        for (int n = 1; n <= kLevels; ++n) levels.push_back(n);
    play(levels.front());  // fills the process's caches (the synthesised music) before anything is timed
    double lowest = 0.0;
    int lowest_level = 0;
    bool all_completed = true;
    for (int level : levels) {
        const LevelRun r = play(level);
        const double multiple = r.play_seconds / r.wall_seconds;
        std::printf("level %2d: %7lld frames, play %7.1f s, wall %7.3f s, %7.1fx real time%s\n", level, r.frames,
                    r.play_seconds, r.wall_seconds, multiple, r.completed ? "" : "  (not completed)");
        std::fflush(stdout);
        all_completed = all_completed && r.completed;
        if (lowest_level == 0 || multiple < lowest) {
            lowest = multiple;
            lowest_level = level;
        }
    }
    std::printf("lowest: level %d at %.1fx real time (at least 200)\n", lowest_level, lowest);
    return all_completed ? 0 : 1;
}
