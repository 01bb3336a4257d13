// The headless start of the game up to its first frame, and its parts.
//
// BM_StartToFirstFrame is what `schoolday --headless --frames 1` does before it quits: the command
// line's checks, the session (store, transcript, long-lived objects), the first frame and the scene
// it builds; argument 0 starts as the program does (the start-up scene), 1 with `--level 1` (the
// school). The clips are only asked for on the main thread (a worker synthesises them), and the
// school's navigation mesh is read from the cache folder after the first iteration, so this is the
// main thread of any run but the very first.
//
// The parts: BM_SynthesiseEveryClip is the worker thread's whole job (every effect and song);
// BM_SchoolSceneBuild is the frame that builds the school scene, its navigation mesh built (0) or
// read from the cache (1), and BM_SchoolNavMesh that navigation mesh alone, built or read.
// The cache folder is a temporary one ($XDG_CACHE_HOME is pointed at it).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_start.h"
#include "app/options.h"
#include "bench/frame_budget.h"
#include "bench/school_level_one.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"
#include "game/start/scene_list.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// One store for every run, removed when the program ends.
struct DataDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("schoolday-bench-start-" + std::to_string(::getpid()));
    DataDir() {
        std::filesystem::create_directories(path / "cache");
        ::setenv("XDG_CACHE_HOME", (path / "cache").c_str(), 1);
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& data_dir() {
    static const DataDir dir;
    return dir.path;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", data_dir().string()};
    if (state.range(0) > 0) args.insert(args.end(), {"--level", std::to_string(state.range(0))});
    const app::ParseResult parsed = app::parse_options(args);
    if (!parsed.error.empty()) {
        state.SkipWithError(parsed.error.c_str());
        return;
    }
    for (auto _ : state) {
        auto world = std::make_unique<engine::World>();
        if (const std::string error = app::start_game(*world, parsed.options, true); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        world->frame(kStep);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEveryClip(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        engine::ClipLibrary library(false);
        seconds = 0.0;
        for (std::string_view name : engine::ClipLibrary::names()) seconds += library.get(name)->length();
    }
    state.counters["clip_seconds"] = seconds;
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

// The school as `--level 1` builds it: level 1 chosen, character 0, a first visit.
std::unique_ptr<engine::World> school_world(bool cached) {
    auto world = std::make_unique<engine::World>();
    world->service<engine::NavMesh>().tile_cache_dir = cached ? data_dir() / "cache" / "school" : std::filesystem::path();
    bench::load_school_level_one(*world, false);
    return world;
}

void BM_SchoolSceneBuild(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = school_world(state.range(0) != 0);
        state.ResumeTiming();
        world->frame(kStep);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SchoolSceneBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SchoolNavMesh(benchmark::State& state) {
    engine::LogCapture quiet;
    auto world = school_world(state.range(0) != 0);
    world->frame(kStep);
    auto& nav = world->service<engine::NavMesh>();
    for (auto _ : state) benchmark::DoNotOptimize(nav.build());
    state.counters["polygons"] = nav.polygon_count();
    state.counters["from_cache"] = nav.built_from_cache() ? 1 : 0;
}
BENCHMARK(BM_SchoolNavMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

FRAME_BUDGET_MAIN()
