// Per-frame cost of the engine core: 1,000 objects (a third of them with a per-frame step) and
// 200 timed sequences waiting on game seconds and frames; and the cost of the finds a frame of the
// school makes (by name, by tag, by type and components of an object) in a world of that size.
#include "bench/frame_budget.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

// Times whole world steps in one case and object and component lookups in the other, each on a
// world filled before its timed loop starts. The stepped world mixes turning children with endless
// coroutines, so a frame pays for component updates and for scheduler wake-ups. The lookup world
// is not stepped at all, so the item pointers gathered while building it serve every iteration.
struct Spinner : engine::Component {
    float angle = 0.0f;
    void update() override {
        angle += 90.0f * world().time().delta;
        transform().set_local_euler_angles({0.0f, angle, 0.0f});
    }
};

struct Blinker : engine::Component {
    int blinks = 0;
    // The endless loop keeps a started sequence from finishing by itself. `period` is taken by
    // value, so the coroutine frame holds its own copy across suspensions.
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
            // Periods run from 0.10 s (i = 0) to 1.09 s (i = 99), and from 0.50 s to 1.49 s for
            // the second sequence, which spreads the wake-ups over different frames.
            b->start_sequence(b->blink(0.1 + 0.01 * i));
            b->start_sequence(b->blink(0.5 + 0.01 * i));
        }
    }
    for (auto _ : state) world.frame(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(world.object_count());
    state.counters["sequences"] = static_cast<double>(world.scheduler().running_count());
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

struct Marker : engine::Component {};
struct Door : engine::Component {};
struct SlidingDoor final : Door {};
struct Keeper final : engine::Component {};

void BM_CoreFinds(benchmark::State& state) {
    engine::World world;
    std::vector<engine::GameObject*> items;
    for (int i = 0; i < 100; ++i) {
        auto* parent = world.create("group" + std::to_string(i));
        for (int j = 0; j < 9; ++j) {
            auto* o = world.create("item", parent);
            o->add_component<Marker>();
            if (j % 3 == 0) o->add_component<Spinner>();
            // One child in nine, so 100 in all; the timed loop asks for them through the base type
            // Door.
            if (j == 4) {
                o->add_component<SlidingDoor>();
                o->set_tag("Door");
            }
            items.push_back(o);
        }
    }
    world.create("Player")->add_component<Keeper>();
    // The tag goes on a different object from the one named "Player", so the name and tag finds
    // have different targets.
    world.create("Player2")->set_tag("Player");
    std::size_t found = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            found += world.find("Player") != nullptr;
            found += world.find("group57") != nullptr;
            found += world.find_with_tag("Player") != nullptr;
            found += world.find_all_with_tag("Door").size();
            found += world.find_object_of_type<Keeper>() != nullptr;
        }
        for (auto* o : items) {
            found += o->get_component<Door>() != nullptr;
            found += o->get_component<Spinner>() != nullptr;
        }
        // Keeps the compiler from dropping the lookups as unused work.
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CoreFinds)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
