/*
 * Checks ParticleSystem emission, expiry and error handling. The tests configure a shared confetti
 * burst, call play or emit, step the world and inspect the live particle list. Randomness comes
 * from the world's generator, so checks use ranges unless the seed is fixed.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "tests/support/test_world.h"

namespace {

// Returns the system configured but not started, so a test can change settings before play emits
// the burst.
engine::ParticleSystem* confetti(test::TestWorld& w) {
    engine::GameObject* o = w->create("confetti");
    o->transform().set_position({0, 2, 0});
    auto* p = o->add_component<engine::ParticleSystem>();
    p->burst_count = 40;
    p->lifetime_min = 0.5f;
    p->lifetime_max = 1.0f;
    p->colours = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    return p;
}

TEST(Particles, BurstEmitsItsCountThenAllExpire) {
    test::TestWorld w;
    auto* p = confetti(w);
    EXPECT_FALSE(p->is_playing());
    p->play();
    // No frame has run yet: the whole burst is emitted inside play, so the particles are still at
    // the emitter's position.
    ASSERT_EQ(p->particles().size(), 40u);
    for (const auto& q : p->particles()) {
        EXPECT_EQ(q.position, glm::vec3(0, 2, 0));
        EXPECT_TRUE(q.colour == glm::vec4(1, 0, 0, 1) || q.colour == glm::vec4(0, 1, 0, 1));
        EXPECT_GE(q.lifetime, 0.5f);
        EXPECT_LE(q.lifetime, 1.0f);
    }
    // 20 frames are about 0.33 s, below the shortest lifetime of 0.5 s, so front() is certain to
    // exist.
    w.frames(20);
    EXPECT_TRUE(p->is_playing());
    EXPECT_LT(p->particles().front().velocity.y, p->speed_max);  // gravity pulls
    w.seconds(1.2);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->is_playing());
}

TEST(Particles, SameSeedSameParticles) {
    auto run = [] {
        test::TestWorld w;
        // The seed must be set before play, because play draws the burst's random values.
        w->random().seed(7);
        auto* p = confetti(w);
        p->play();
        w.frames(10);
        // The lambda's return type is deduced as a value, so the result isn't a reference into the
        // world destroyed here.
        return p->particles();
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

TEST(Particles, TimeScaleZeroFreezesAndStopClearCanEmpty) {
    test::TestWorld w;
    auto* p = confetti(w);
    p->play();
    w.frames(5);
    w->time().time_scale = 0.0f;
    const glm::vec3 at = p->particles().front().position;
    w.seconds(3.0);
    EXPECT_EQ(p->particles().front().position, at);
    // Time is still frozen and nothing can age out, so it is this call that ends playback.
    p->stop(true);
    EXPECT_FALSE(p->is_playing());
}

TEST(Particles, RateEmitsOverItsDurationAndCapHolds) {
    test::TestWorld w;
    auto* p = confetti(w);
    p->burst_count = 0;
    p->rate = 60.0f;
    p->duration = 0.5f;
    // A lifetime of 10 s outlasts the test, so the count equals the number emitted: 60 per second
    // for 0.5 s is 30, give or take one at the edge.
    p->lifetime_min = p->lifetime_max = 10.0f;
    p->play();
    w.seconds(2.0);
    EXPECT_NEAR(static_cast<double>(p->particles().size()), 30.0, 1.0);
    EXPECT_FALSE(p->is_emitting());

    p->max_particles = 35;
    // About 30 particles are alive, so only about 5 of the 100 requested fit under the cap.
    p->emit(100);
    EXPECT_EQ(p->particles().size(), 35u);
}

TEST(Particles, BadLifetimeEmitsNothingAndSaysSo) {
    test::TestWorld w;
    engine::LogCapture log;
    auto* p = confetti(w);
    p->lifetime_min = p->lifetime_max = 0.0f;
    p->play();
    EXPECT_TRUE(p->particles().empty());
    EXPECT_TRUE(log.contains("lifetime", engine::LogLevel::Error));
}

}  // namespace
