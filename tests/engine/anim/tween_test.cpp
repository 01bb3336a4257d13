/*
 * Checks easing curves, the Tween component and the helper calls that create tweens and return
 * handles. Component tests set the fields, call play and step 1/60 s frames; helper tests start a
 * tween in one call and follow it through its handle. Expected values come from elapsed time over
 * duration, passed through the ease. End values are often compared exactly, since a finished tween
 * must land on its target.
 */
#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/anim/tween_calls.h"
#include "engine/core/log.h"
#include "engine/core/opacity.h"
#include "tests/support/test_world.h"

namespace {

// A minimal component that gives the opacity tween something to drive and lets the test read the
// value back.
struct Fade : engine::Component, engine::HasOpacity {
    float alpha = 1.0f;
    float opacity() const override { return alpha; }
    void set_opacity(float a) override { alpha = a; }
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
    // Relies on OutBounce being the last curve and on the values running from 0 without gaps; a
    // curve added after it would not be covered.
    for (int e = 0; e <= static_cast<int>(engine::Ease::OutBounce); ++e) {
        const auto ease = static_cast<engine::Ease>(e);
        // Exact comparison is intended: a rounding error at either end would keep a tween from
        // landing on its end value.
        EXPECT_EQ(engine::evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(engine::evaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(engine::evaluate(ease, -3.0f), 0.0f) << e;
        EXPECT_EQ(engine::evaluate(ease, 7.0f), 1.0f) << e;
    }
    // Out-quad is 1 - (1 - 0.5)^2 = 0.75 and in-quad is 0.5^2 = 0.25.
    EXPECT_FLOAT_EQ(engine::evaluate(engine::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::evaluate(engine::Ease::InQuad, 0.5f), 0.25f);
    EXPECT_LT(engine::evaluate(engine::Ease::InBack, 0.2f), 0.0f);  // overshoots below the start
    EXPECT_GT(engine::evaluate(engine::Ease::OutBack, 0.8f), 1.0f);
}

struct TweenFixture : ::testing::Test {
    test::TestWorld w;
    engine::GameObject* holder = w->create("holder");
    engine::Tween* tween = holder->add_component<engine::Tween>();
    float sx() const { return holder->transform().local_scale().x; }
};

TEST_F(TweenFixture, ReachesExactlyItsEndValueFromTheCurrentValue) {
    // from is left unset in this test, so play must take the current scale of 0.3 as the start.
    holder->transform().set_local_scale(glm::vec3(0.3f));
    tween->to = glm::vec3(1.7f);
    tween->duration = 0.7f;  // not a whole number of 1/60 s frames
    tween->play();
    // 21 frames are 0.35 s, half of the 0.7 s duration; the expected scale is 0.3 + 1.4 * 0.75 =
    // 1.35.
    w.frames(21);
    EXPECT_NEAR(sx(), 0.3f + 1.4f * 0.75f, 1e-4f);  // out-quad at half time
    w.frames(40);
    EXPECT_EQ(holder->transform().local_scale(), glm::vec3(1.7f));
    EXPECT_EQ(tween->state(), engine::TweenState::Complete);
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
    tween->property = engine::TweenProperty::LocalPosition;
    tween->from = glm::vec3(0.0f);
    tween->to = glm::vec3(6.0f, 0, 0);
    tween->duration = 1.0f;
    tween->ease = engine::Ease::Linear;
    tween->play();
    w.frames(30);
    tween->pause();
    EXPECT_FALSE(tween->is_playing());
    w.frames(60);
    EXPECT_NEAR(holder->transform().local_position().x, 3.0f, 1e-3f);
    tween->play();
    // 30 frames before the pause and 15 after make 0.75 s, so x is 6 * 0.75 = 4.5; the 60 paused
    // frames count for nothing.
    w.frames(15);
    EXPECT_NEAR(holder->transform().local_position().x, 4.5f, 1e-3f);
    tween->restart();
    // restart writes the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(holder->transform().local_position().x, 0.0f);
}

TEST_F(TweenFixture, TimeScaleZeroHoldsIncludingTheDelay) {
    tween->from = glm::vec3(1.0f);
    tween->to = glm::vec3(2.0f);
    tween->delay = 0.5f;
    tween->ease = engine::Ease::Linear;
    tween->play();
    w->time().time_scale = 0.0f;
    // These frames would last 2 s at normal scale, far longer than the delay, so a delay counted
    // in unscaled time would show up here.
    w.frames(120);
    EXPECT_TRUE(tween->is_playing());
    EXPECT_FLOAT_EQ(sx(), 1.0f);
    EXPECT_FLOAT_EQ(tween->elapsed(), 0.0f);
    w->time().time_scale = 1.0f;
    w.frames(60);  // 0.5 s delay + 0.5 s of tween
    EXPECT_NEAR(sx(), 1.5f, 1e-3f);
}

TEST_F(TweenFixture, YoyoLoopsEndOnTheLastPassValue) {
    tween->from = glm::vec3(1.0f);
    tween->to = glm::vec3(2.0f);
    tween->duration = 0.5f;
    // The passes run 1 to 2, 2 to 1 and 1 to 2, so an odd count ends on the to value. Completion
    // is reported once for the whole run, not per pass.
    tween->loops = 3;
    tween->loop_type = engine::LoopType::Yoyo;
    int completions = 0;
    tween->on_complete = [&] { ++completions; };
    tween->play();
    w.frames(60);  // end of the second pass: back at the start value
    EXPECT_NEAR(sx(), 1.0f, 1e-3f);
    w.frames(40);
    EXPECT_EQ(sx(), 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenCalls, ScaleAndOpacityCompleteAndRemoveThemselves) {
    test::TestWorld w;
    engine::GameObject* balloon = w->create("balloon");
    auto* fade = balloon->add_component<Fade>();
    int done = 0;
    engine::tween_scale(*balloon, glm::vec3(1.5f), 0.5f).on_complete([&] { ++done; });
    // Scale and opacity tweens run side by side on one object; the second call must not replace
    // the first, because they drive different properties.
    engine::TweenHandle alpha = engine::tween_opacity(*balloon, 0.0f, 0.5f);
    EXPECT_TRUE(alpha.alive());
    w.frames(15);
    EXPECT_NEAR(fade->alpha, 0.25f, 1e-3f);  // out-quad: 0.75 of the way at half time
    // 35 frames in total are about 0.58 s, past the 0.5 s duration of both tweens.
    w.frames(20);
    EXPECT_EQ(balloon->transform().local_scale(), glm::vec3(1.5f));
    EXPECT_EQ(fade->alpha, 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(alpha.alive());
    // The helper's component must be gone after completion, or repeated calls would pile up
    // components on the object.
    EXPECT_EQ(balloon->get_component<engine::Tween>(), nullptr);
}

TEST(TweenCalls, KillStopsInPlaceAndANewCallReplacesTheOld) {
    test::TestWorld w;
    engine::GameObject* o = w->create("o");
    int done = 0;
    engine::TweenHandle first = engine::tween_scale(*o, glm::vec3(5.0f), 1.0f).on_complete([&] { ++done; });
    w.frames(30);
    // A second scale tween on the same object takes over from wherever the first had got to, and
    // the replaced one never reports completion.
    engine::tween_scale(*o, glm::vec3(0.0f), 1.0f, engine::Ease::Linear);
    EXPECT_FALSE(first.alive());
    // About 1.17 s is enough for the new tween to finish, and the old one would also have ended by
    // now had it survived.
    w.frames(70);
    EXPECT_EQ(o->transform().local_scale(), glm::vec3(0.0f));
    EXPECT_EQ(done, 0);

    engine::TweenHandle h = engine::tween_scale(*o, glm::vec3(4.0f), 1.0f, engine::Ease::Linear);
    w.frames(30);
    // Halfway through a linear move from 0 to 4 the scale is 2, and kill leaves it there, jumping
    // neither to the end nor back.
    h.kill();
    const float held = o->transform().local_scale().x;
    w.frames(60);
    EXPECT_FLOAT_EQ(o->transform().local_scale().x, held);
    EXPECT_NEAR(held, 2.0f, 1e-3f);
}

TEST(TweenCalls, OpacityWithoutAnOpacityTargetIsAnError) {
    test::TestWorld w;
    engine::LogCapture log;
    engine::GameObject* o = w->create("plain");
    // Chaining on_complete onto the dead handle of a failed call must be harmless, so callers
    // needn't test the handle first.
    engine::TweenHandle h = engine::tween_opacity(*o, 0.0f, 0.5f).on_complete([] {});
    EXPECT_FALSE(h.alive());
    EXPECT_TRUE(log.contains("plain", engine::LogLevel::Error));
    // One more second of frames shows that the failed call left nothing behind that breaks later.
    w.frames(60);
}

}  // namespace
