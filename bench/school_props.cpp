// The school's walk with its props: the scene built for level 1 as a next level (no opening), the
// child standing on the main path, every walker going round its playground or corridor end, the
// runners standing where their route ended, the doors waiting.
//
// BM_SchoolFrameLogic times a whole headless frame of that walk (contacts, every update, clips and
// agents; nothing is drawn). BM_SchoolFrameWithoutProps times the same frame with the props' objects
// deactivated, so the difference is what the walkers, doors and runners cost. The sound clips are
// all synthesised before the timed frames, so that start-up work does not share their cores. The props' share has
// a budget of 1 % of a 60 Hz frame on two cores (taskset -c 0,1).
//
// BM_BusiestOutdoorFrame is the school's busiest frame: beside the walkers and doors, the race is on
// (its four runners down their lanes) and freeze tag is played (the child on the green area chasing
// the three playmates, who flee from spot to spot). The whole frame has the same budget of 1 %.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "bench/finished_clips.h"
#include "bench/frame_budget.h"
#include "bench/school_level_one.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"
#include "game/outdoor/hurdles_run.h"
#include "game/outdoor/running_char.h"
#include "game/props/collider_script.h"
#include "game/school/main_game_maganer.h"
#include "game/school/pos_collider.h"
#include "game/school/school_scene_layout.h"
#include "game/start/scene_list.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct School {
    engine::World world;

    explicit School(bool props) {
        bench::load_school_level_one(world, true);
        for (int i = 0; i < 120; ++i) world.frame(kStep);  // the runners are still running: let them
        bench::finish_sound_clips();
        if (!props)
            for (const char* name : {"Playgrounds", "CorridorEnds", "Runners", "SchoolBell", "HopBall"})
                if (engine::GameObject* o = world.find(name)) o->set_active(false);
    }
};

void frames(benchmark::State& state, bool props) {
    engine::LogCapture quiet;
    School s(props);
    for (auto _ : state) s.world.frame(kStep);
    state.counters["walkers"] = static_cast<double>(s.world.find_objects_of_type<game::ColliderScript>().size());
}

void BM_SchoolFrameLogic(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_SchoolFrameLogic)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_SchoolFrameWithoutProps(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_SchoolFrameWithoutProps)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The errands' ids of the race and of freeze tag, as the day's script numbers them.
constexpr int kFreezeTag = 3, kRace = 5;

void BM_BusiestOutdoorFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    School s(true);
    game::MainGameMaganer* m = game::MainGameMaganer::Instance.get();
    engine::GameObject* race = m->POS_towdMove.at(kRace).get();
    engine::GameObject* green = m->POS_towdMove.at(kFreezeTag).get();
    race->set_active(true);
    green->set_active(true);
    s.world.frame(kStep);  // the race's first frame stands the runners at their start
    game::hurdlesRUN* run = s.world.find_object_of_type<game::hurdlesRUN>();
    run->start_sequence(run->DONE(1));

    engine::GameObject* child = m->characters.at(0).get();
    child->transform().set_position(game::school_layout::green_area);
    green->get_component<game::POS_collider>()->on_trigger_enter(*child->get_component<engine::Collider>());
    for (int i = 0; i < 120; ++i) s.world.frame(kStep);  // the runners are off, the playmates fleeing

    // How far the runners and the playmates went while timed, to show they were on the move.
    std::vector<engine::GameObject*> runners, playmates;
    for (const auto& r : run->CHAR_MY) runners.push_back(r.get());
    for (game::runningCHAR* p : s.world.find_objects_of_type<game::runningCHAR>()) playmates.push_back(&p->game_object());
    double runners_metres = 0.0, playmates_metres = 0.0;
    std::vector<glm::vec3> last;
    auto travel = [&](const std::vector<engine::GameObject*>& who, std::size_t from) {
        double metres = 0.0;
        for (std::size_t i = 0; i < who.size(); ++i) {
            const glm::vec3 at = who[i]->transform().position();
            if (last.size() > from + i) metres += glm::distance(last[from + i], at); else last.push_back(at);
            last[from + i] = at;
        }
        return metres;
    };
    travel(runners, 0);
    travel(playmates, runners.size());
    // The child chases: every second it stands a few metres from the next playmate, who runs off.
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0 && !playmates.empty()) {
            const engine::GameObject* chased = playmates[static_cast<std::size_t>(frame / 60) % playmates.size()];
            child->transform().set_position(chased->transform().position() + glm::vec3(3.0f, 0.0f, 0.0f));
        }
        s.world.frame(kStep);
        state.PauseTiming();
        runners_metres += travel(runners, 0);
        playmates_metres += travel(playmates, runners.size());
        state.ResumeTiming();
    }
    state.counters["runners_m"] = runners_metres;
    state.counters["playmates_m"] = playmates_metres;
    state.counters["runners"] = static_cast<double>(run->CHAR_MY.size());
    state.counters["playmates"] = static_cast<double>(s.world.find_objects_of_type<game::runningCHAR>().size());
    state.counters["walkers"] = static_cast<double>(s.world.find_objects_of_type<game::ColliderScript>().size());
}
// Ten seconds of play: the slowest runner needs fifteen to reach the end of its lane.
BENCHMARK(BM_BusiestOutdoorFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

FRAME_BUDGET_MAIN()
