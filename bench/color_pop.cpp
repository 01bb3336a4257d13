// The balloon lesson's busiest frame: at least thirty balloons drifting from the pool, a tap that pops
// one (its move noted, its burst shown, the pop clip started), the bar's animation, the sequences of
// the earlier pops, and a generation step that walks the full pool and finds nothing to show. Taps
// take turns between a balloon like the target and one unlike it, so the bar keeps moving between
// empty and a tenth and the game is never won.
//
// BM_BalloonBusiestFrameLogic times the game's own part of that frame: the pop (called as the press
// calls it), then from the end of the pointer events to the start of the animation phase (every
// update, sequence and invoke), then the generation step. Its budget is 1 % of a 60 Hz frame on two
// cores (taskset -c 0,1). BM_BalloonBusiestFrame times the whole frame with a real tap, the engine's
// UI layout included, for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "bench/frame_budget.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/core/day_ids.h"
#include "game/core/sound_manager.h"
#include "game/core/transcript.h"
#include "game/minigames/color_pop/color_object_script.h"
#include "game/minigames/color_pop/color_pop_manager.h"
#include "game/start/activity_list.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr std::size_t kDrifting = 30;
constexpr int kPool = 36;  // room for the popped ones while thirty drift

struct Lesson {
    engine::World world;
    game::ColorPopManager* manager = nullptr;

    using Clock = std::chrono::steady_clock;
    Clock::time_point updates_begin, updates_end;

    Lesson() {
        // Before any canvas makes the event system: this hook then runs first in the animation
        // phase, before the layout and the tweens.
        world.add_phase_hook(engine::FramePhase::Animation, [this] { updates_end = Clock::now(); });
        world.service<game::Transcript>();
        engine::GameObject* sound = world.create("SoundManager");
        sound->add_component<engine::AudioSource>();
        sound->add_component<game::SoundManager>();
        engine::GameObject* panel = world.instantiate(*game::activities().panel(game::lesson::BalloonPop));
        manager = panel->child(0)->get_component<game::ColorPopManager>();
        manager->amountOfPoolObjects = kPool;
        // Slow enough that none leaves the screen's height while the benchmark runs.
        manager->minSpeed = manager->maxSpeed = 4.0f;
        // After the event system's: runs once the pointer events are over.
        world.add_phase_hook(engine::FramePhase::PointerEvents, [this] { updates_begin = Clock::now(); });
        while (drifting() < kDrifting) world.frame(kStep);
    }

    // Frames until thirty drift and one like the target (or not) is among them.
    engine::GameObject* next(bool like_target) {
        engine::GameObject* o = balloon(like_target);
        while (drifting() < kDrifting || !o) {
            world.frame(kStep);
            o = balloon(like_target);
        }
        return o;
    }

    std::size_t drifting() const {
        std::size_t n = 0;
        for (const auto& ref : manager->pooledObjects)
            if (const engine::GameObject* o = ref.get(); o && o->active_self())
                n += o->get_component<game::ColorObjectScript>()->enabled();
        return n;
    }

    // A drifting balloon like the target or not, or null.
    engine::GameObject* balloon(bool like_target) const {
        for (const auto& ref : manager->pooledObjects)
            if (engine::GameObject* o = ref.get(); o && o->active_self()) {
                const auto* s = o->get_component<game::ColorObjectScript>();
                if (s->enabled() && (s->objectNo == manager->targetObject) == like_target) return o;
            }
        return nullptr;
    }
};

void BM_BalloonBusiestFrameLogic(benchmark::State& state) {
    engine::LogCapture quiet;
    Lesson l;
    bool like = true;
    double drifting = 0.0;
    for (auto _ : state) {
        engine::GameObject* o = l.next(like);
        like = !like;
        drifting += static_cast<double>(l.drifting());
        const auto pop_begin = Lesson::Clock::now();
        l.manager->PopObject(o);
        const auto pop_end = Lesson::Clock::now();
        l.world.frame(kStep);
        const auto generate_begin = Lesson::Clock::now();
        l.manager->GenerateBalloons();
        const auto generate_end = Lesson::Clock::now();
        const std::chrono::duration<double> spent =
            (pop_end - pop_begin) + (l.updates_end - l.updates_begin) + (generate_end - generate_begin);
        state.SetIterationTime(spent.count());
    }
    state.counters["drifting"] = drifting / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BalloonBusiestFrameLogic)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

void BM_BalloonBusiestFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    Lesson l;
    bool like = true;
    double drifting = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* o = l.next(like);
        like = !like;
        drifting += static_cast<double>(l.drifting());
        l.world.service<engine::Input>().tap(o->get_component<engine::RectTransform>()->screen_rect().center());
        state.ResumeTiming();
        l.world.frame(kStep);
        l.manager->GenerateBalloons();
    }
    state.counters["drifting"] = drifting / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BalloonBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same lesson between taps: the balloons drift and nothing else happens.
void BM_BalloonDriftingFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    Lesson l;
    for (auto _ : state) l.world.frame(kStep);
    state.counters["drifting"] = static_cast<double>(l.drifting());
}
BENCHMARK(BM_BalloonDriftingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
