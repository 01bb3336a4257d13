// One contacts phase for 300 colliders: 200 still boxes on a grid (a quarter of them triggers),
// 60 capsules and 40 trigger boxes that move every frame, with listeners counting the calls.
// A second case adds a capsule move against the scene for each moving capsule.
#include <cmath>

#include "bench/frame_budget.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"

namespace {

// Drives the physics service directly, without stepping the world, so the timings leave out the
// rest of a frame. A shared scene lays still boxes on a grid and adds movers that carry a
// listener. The first case puts the movers on new points of a closed curve before each contacts
// phase; the second pushes only the capsules through the scene and leaves the trigger boxes where
// the constructor put them.
struct Counter : engine::Component, engine::ContactListener {
    long calls = 0;
    void on_trigger_enter(engine::Collider&) override { ++calls; }
    void on_trigger_exit(engine::Collider&) override { ++calls; }
    void on_collision_enter(const engine::Collision&) override { ++calls; }
    void on_collision_exit(const engine::Collision&) override { ++calls; }
};

struct Scene {
    engine::World world;
    // Must stay declared after `world`: members are initialised in declaration order, and this
    // initialiser uses it.
    engine::PhysicsWorld& physics = world.service<engine::PhysicsWorld>();
    std::vector<engine::GameObject*> movers;
    std::vector<engine::CapsuleCollider*> capsules;
    int frame = 0;

    Scene() {
        for (int i = 0; i < 200; ++i) {
            auto* o = world.create("still");
            // Twenty columns by ten rows, 3 apart: i = 57 lands at x = 51, z = 6. As 20 is a
            // multiple of 4, the triggers below fill whole columns (0, 4, 8, 12, 16).
            o->transform().set_position({static_cast<float>(i % 20) * 3.0f, 0.0f, static_cast<float>(i / 20) * 3.0f});
            auto* b = o->add_component<engine::BoxCollider>();
            b->size = {2.0f, 2.0f, 2.0f};
            b->is_trigger = i % 4 == 0;
        }
        for (int i = 0; i < 100; ++i) {
            auto* o = world.create("mover");
            o->add_component<Counter>();
            if (i < 60) {
                capsules.push_back(o->add_component<engine::CapsuleCollider>());
            } else {
                o->add_component<engine::BoxCollider>()->is_trigger = true;
            }
            movers.push_back(o);
        }
        place();
    }

    void place() {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // The cosine and sine keep x within 5 to 55 and z within 3 to 27, inside the grid's
            // span of 0 to 57 by 0 to 27, so movers keep meeting still boxes. Adding i gives each
            // mover its own phase.
            const float a = 0.02f * static_cast<float>(frame) + static_cast<float>(i);
            movers[i]->transform().set_position(
                {30.0f + 25.0f * std::cos(a + i), 0.5f, 15.0f + 12.0f * std::sin(a * 1.3f + i)});
        }
        ++frame;
    }
};

void BM_ContactsPhase(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.place();
        s.physics.step_contacts();
    }
    state.counters["pairs"] = static_cast<double>(s.physics.pair_count());
}
BENCHMARK(BM_ContactsPhase)->Unit(benchmark::kMicrosecond);

void BM_ContactsPhaseWithCapsuleMoves(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.capsules.size(); ++i)
            s.physics.move_capsule(*s.capsules[i], {0.05f * std::cos(static_cast<float>(s.frame + i)), 0.0f, 0.05f});
        // Runs after the moves, so contacts are worked out from this iteration's capsule
        // positions.
        s.physics.step_contacts();
        // `place` is not called in this loop, so the frame number is advanced here; it turns the x
        // direction of the next moves.
        ++s.frame;
    }
}
BENCHMARK(BM_ContactsPhaseWithCapsuleMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
