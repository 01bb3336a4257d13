// Per-frame cost of the animation layer in a busy school scene: 100 objects playing looping
// three-track clips on children, 50 animators, 100 tweens and 2,000 live confetti particles.
#include "bench/frame_budget.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

// One second long, with equal first and last keys on each track, so the loop wraps without a jump.
// The paths "body" and "body/arm" match the children made below each animated object. The scale
// track stays at one and is there for its cost alone.
engine::AnimationClip walk_clip() {
    engine::AnimationClip clip("walk", 1.0f, engine::WrapMode::Loop);
    clip.position("body", {{0.0f, {0, 0, 0}}, {0.5f, {0, 0.1f, 0}}, {1.0f, {0, 0, 0}}});
    clip.euler_rotation("body/arm", {{0.0f, {-30, 0, 0}}, {0.5f, {30, 0, 0}}, {1.0f, {-30, 0, 0}}});
    clip.scale("body/arm", {{0.0f, {1, 1, 1}}, {1.0f, {1, 1, 1}}});
    return clip;
}

// The scene is built once, outside the timed loop; an iteration is one whole world frame at a 60
// Hz step.
void BM_AnimationFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 100; ++i) {
        auto* o = world.create("walker" + std::to_string(i));
        auto* body = world.create("body", o);
        world.create("arm", body);
        auto* a = o->add_component<engine::Animation>();
        a->add_clip(walk_clip());
        a->play("walk");
    }
    for (int i = 0; i < 50; ++i) {
        auto* o = world.create("card" + std::to_string(i));
        world.create("body", o);
        // child(0) is the body just made, giving the cards the same body and arm as the walkers.
        world.create("arm", o->child(0));
        auto* an = o->add_component<engine::Animator>();
        an->add_bool("Open");
        an->add_state("Closed", walk_clip());
        an->add_state("Open", walk_clip());
        // The two transitions test opposite values of "Open", so each flip of the flag below can
        // send a card to its other state.
        an->add_transition("Closed", "Open", {{"Open", true}});
        an->add_transition("Open", "Closed", {{"Open", false}});
    }
    for (int i = 0; i < 100; ++i) {
        auto* t = world.create("pulse" + std::to_string(i))->add_component<engine::Tween>();
        t->to = glm::vec3(1.2f);
        t->loops = -1;
        t->loop_type = engine::LoopType::Yoyo;
        t->play();
    }
    // Four systems of 500 make the 2,000 particles. A lifetime of a million seconds is sixty
    // million frames at this step, so the count does not fall during the run.
    for (int i = 0; i < 4; ++i) {
        auto* p = world.create("confetti")->add_component<engine::ParticleSystem>();
        p->burst_count = 500;
        p->lifetime_min = p->lifetime_max = 1e6f;
        p->play();
    }
    long long n = 0;
    for (auto _ : state) {
        world.frame(1.0f / 60.0f);
        // Every 30th frame, half a second of game time, all the animators flip together. The
        // search for them is inside the timed loop and is averaged into the result.
        if (++n % 30 == 0)
            for (auto* an : world.find_objects_of_type<engine::Animator>()) an->set_bool("Open", !an->get_bool("Open"));
    }
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
