// What the autopilot adds to a run: level 1 played headless by the autopilot from the start of the
// school scene to the level-complete panel, against the same number of frames of the same start
// without it (`--frames N`). Each iteration is a whole run in a fresh world and data directory, as
// the program does it, after one run that fills the process's caches (the synthesised music).
// Prints both, per run and per frame, and the ratio of the fastest runs, which should stay at or
// below 1.25.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/game_start.h"
#include "app/options.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"

namespace {

long long autoplay_frames = 0;  // frames of the last autoplay run to the level-complete panel

// One run: level 1 with character 0, autoplayed until the level is complete, or `frames` frames
// without the autopilot. Returns the frames played.
long long run(bool autoplay, long long frames) {
    static int count = 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("bench_autopilot_" + std::to_string(getpid()) + "_" + std::to_string(++count));
    std::filesystem::create_directories(dir);
    long long played = 0;
    {
        engine::LogCapture quiet;
        engine::World world;
        app::Options options;
        options.headless = true;
        options.level = 1;
        options.character = 0;
        options.autoplay = autoplay;
        options.data_dir = dir.string();
        app::start_game(world, options, true);
        auto& transcript = world.service<game::Transcript>();
        engine::HeadlessRunner runner(world, static_cast<float>(options.step));
        const long long limit = autoplay ? 60LL * 60 * 5 : frames;
        for (; played < limit; ++played) {
            world.frame(runner.fixed_step());
            if (autoplay && transcript.count("level_complete") > 0) {
                ++played;
                break;
            }
        }
        world.service<engine::PreferencesStore>().close();
    }
    std::filesystem::remove_all(dir);
    return played;
}

void BM_Level1Autoplay(benchmark::State& state) {
    for (auto _ : state) autoplay_frames = run(true, 0);
    state.counters["frames"] = static_cast<double>(autoplay_frames);
    if (autoplay_frames >= 60LL * 60 * 5) state.SkipWithError("the autopilot did not finish level 1");
}

void BM_Level1SameFramesAlone(benchmark::State& state) {
    for (auto _ : state) run(false, autoplay_frames);
    state.counters["frames"] = static_cast<double>(autoplay_frames);
}

// One run a repetition; the fastest of each stands for it, the others having been slowed by
// whatever else the machine did.
BENCHMARK(BM_Level1Autoplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Level1SameFramesAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.iterations == 0 || r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const double seconds = r.real_accumulated_time / static_cast<double>(r.iterations);
            double& fastest = r.benchmark_name().find("Autoplay") != std::string::npos ? with_ : without_;
            if (fastest <= 0.0 || seconds < fastest) fastest = seconds;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (with_ <= 0.0 || without_ <= 0.0 || autoplay_frames <= 0) return;
        const double n = static_cast<double>(autoplay_frames);
        std::printf("level 1, %lld frames, fastest runs: %.1f ms with the autopilot (%.1f us a frame), %.1f ms "
                    "without (%.1f us a frame): ratio %.3f (at most 1.25)\n",
                    autoplay_frames, with_ * 1e3, with_ / n * 1e6, without_ * 1e3, without_ / n * 1e6, with_ / without_);
    }

private:
    double with_ = 0.0, without_ = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    autoplay_frames = run(true, 0);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
