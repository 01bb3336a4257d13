// Per-frame cost of the engine core: 1,000 objects (a third of them with a per-frame step) and
// 200 timed sequences waiting on game seconds and frames.
#include "bench/frame_budget.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void update() override {
        angle += 90.0f * world().time().delta;
        transform().set_local_euler_angles({0.0f, angle, 0.0f});
    }
};

struct Blinker : engine::Component {
    int blinks = 0;
    engine::Sequence blink(double period) {
        for (;;) {
            co_await engine::wait_seconds(period);
            ++blinks;
            co_await engine::next_frame();
        }
    }
};

void BM_CoreFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 100; ++i) {
        auto* parent = world.create("group" + std::to_string(i));
        for (int j = 0; j < 9; ++j) {
            auto* o = world.create("item", parent);
            if (j % 3 == 0) o->add_component<Spinner>();
        }
        if (i < 100) {
            auto* b = parent->add_component<Blinker>();
            b->start_sequence(b->blink(0.1 + 0.01 * i));
            b->start_sequence(b->blink(0.5 + 0.01 * i));
        }
    }
    for (auto _ : state) world.frame(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(world.object_count());
    state.counters["sequences"] = static_cast<double>(world.scheduler().running_count());
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
