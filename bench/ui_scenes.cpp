// Headless frames of the two scenes that are mostly UI: the menu (its carousel and buttons, nobody
// touching it) and an addition quiz open on the school's classroom panel, waiting for an answer.
// Nothing is drawn; the frames are the logic, the layout syncs and the event system.
#include <benchmark/benchmark.h>

#include "bench/frame_budget.h"
#include "bench/school_level_one.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"
#include "game/minigames/arithmetic/arithmetic_panels.h"
#include "game/start/scene_list.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_MenuFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::World world;
    world.service<game::Transcript>();
    world.scenes().load(world.scenes().add("Menu", game::build_menu_scene));
    for (int i = 0; i < 120; ++i) world.frame(kStep);
    for (auto _ : state) world.frame(kStep);
    state.counters["objects"] = static_cast<double>(world.object_count());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_QuizFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::World world;
    bench::load_school_level_one(world, true);
    for (int i = 0; i < 60; ++i) world.frame(kStep);
    // Placed as the classroom's dispatch places a panel.
    engine::GameObject* pospanel = world.find("POSPANEL");
    if (!pospanel) {
        state.SkipWithError("the school has no classroom panel");
        return;
    }
    const glm::vec3 at = pospanel->transform().position();
    engine::GameObject* quiz = world.instantiate(game::make_addition_panel(), at, glm::quat(1, 0, 0, 0));
    quiz->set_parent(pospanel, false);
    quiz->transform().set_position(at);
    for (int i = 0; i < 120; ++i) world.frame(kStep);
    for (auto _ : state) world.frame(kStep);
    state.counters["objects"] = static_cast<double>(world.object_count());
}
BENCHMARK(BM_QuizFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

FRAME_BUDGET_MAIN()
