// Navigation on a school-sized mesh: 120 x 120 m of ground with 40 buildings.
// A path query corner to corner, and a frame in which ten agents walk their paths.
#include "bench/frame_budget.h"

#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"

namespace {

// Measures building a navigation mesh, one long path query on it, and world frames with agents
// walking over it. All three cases take their input from the same generated layout, which uses no
// random numbers, so runs are comparable. The query and agent cases build the mesh before their
// timed loop and skip themselves if the build fails.
std::vector<engine::NavBox> school() {
    std::vector<engine::NavBox> boxes{engine::NavBox::make({0, -0.5f, 0}, {120, 1, 120})};
    for (int i = 0; i < 40; ++i) {
        // Eight columns by five rows, with i / 8 as integer division. For i = 9: x = -50 + 12.5 +
        // 0 = -37.5, z = -48 + 22 = -26, size 5 x 4 x 9, turned 45 degrees.
        const float x = -50.0f + 12.5f * static_cast<float>(i % 8) + 3.0f * static_cast<float>(i % 3);
        const float z = -48.0f + 22.0f * static_cast<float>(i / 8);
        const glm::vec3 size{4.0f + static_cast<float>(i % 4), 4.0f, 5.0f + static_cast<float>(i % 5)};
        boxes.push_back(engine::NavBox::make({x, 2.0f, z}, size, 15.0f * static_cast<float>(i % 6),
                                             engine::NavArea::Obstacle));
    }
    return boxes;
}

void BM_NavBuild(benchmark::State& state) {
    engine::World world;
    auto& nav = world.service<engine::NavMesh>();
    // Made once outside the loop, so the timing covers the build and not the making of the boxes.
    const auto boxes = school();
    for (auto _ : state) benchmark::DoNotOptimize(nav.build(boxes));
    state.counters["polygons"] = nav.polygon_count();
}
BENCHMARK(BM_NavBuild)->Unit(benchmark::kMillisecond);

void BM_NavPathAcrossTheSchool(benchmark::State& state) {
    engine::World world;
    auto& nav = world.service<engine::NavMesh>();
    if (!nav.build(school())) {
        state.SkipWithError("no mesh");
        return;
    }
    std::size_t corners = 0;
    for (auto _ : state) {
        const auto path = nav.find_path({-57, 0, -57}, {57, 0, 57});
        corners = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPathAcrossTheSchool)->Unit(benchmark::kMicrosecond);

// Ten agents walking back and forth across the school; each frame includes their re-planning.
void BM_NavFrameTenAgents(benchmark::State& state) {
    engine::World world;
    auto& nav = world.service<engine::NavMesh>();
    if (!nav.build(school())) {
        state.SkipWithError("no mesh");
        return;
    }
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        auto* o = world.create("agent" + std::to_string(i));
        o->transform().set_position({-57.0f, 0.0f, -55.0f + 11.0f * static_cast<float>(i)});
        agents.push_back(o->add_component<engine::NavMeshAgent>());
    }
    long long frame = 0;
    for (auto _ : state) {
        if (frame++ % 600 == 0)  // a new destination every ten seconds
            for (std::size_t i = 0; i < agents.size(); ++i) {
                // `frame` was already incremented, so the first pass sees 1 (1 / 600 = 0, side
                // +57) and the next sees 601 (side -57). The target z does not depend on the side:
                // agent 0 starts at z = -55 and is sent to z = 55 on every leg.
                const float side = (frame / 600) % 2 == 0 ? 57.0f : -57.0f;
                agents[i]->set_destination({side, 0.0f, 55.0f - 11.0f * static_cast<float>(i)});
            }
        world.frame(1.0f / 60.0f);
    }
    int moving = 0;
    // Sampled once, after the last frame; agents standing still at that moment are not counted.
    for (auto* a : agents) moving += glm::length(a->velocity()) > 0.0f ? 1 : 0;
    state.counters["moving_at_end"] = moving;
}
BENCHMARK(BM_NavFrameTenAgents)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
