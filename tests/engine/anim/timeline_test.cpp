/*
 * Checks that a Timeline drives activation spans, clips and callbacks from one clock, and that
 * play, pause and stop control that clock. The fixture schedules a bus, a camera pan and a final
 * callback on a director object; tests step frames and compare object state with the schedule. A
 * counter on on_stopped records how often playback ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/timeline.h"
#include "tests/support/test_world.h"

namespace {

struct CutsceneFixture : ::testing::Test {
    test::TestWorld w;
    engine::GameObject* director = w->create("director");
    engine::GameObject* bus = w->create("bus");
    engine::GameObject* camera = w->create("camera");
    engine::Timeline* timeline = director->add_component<engine::Timeline>();
    int stopped = 0;
    CutsceneFixture() {
        bus->set_active(false);
        // The last number is the end time, not a length: the bus is active from 0.5 s to 1.0 s.
        timeline->add_activation(*bus, 0.5, 1.0);
        engine::AnimationClip pan("pan", 1.0f);
        pan.position("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 20}}});
        timeline->add_animation(*camera, pan, 0.0);
        // This callback does nothing when called, but it stretches the duration to 1.5 s, leaving
        // a gap in which both spans are over and the timeline still plays.
        timeline->add_callback(1.5, [] {});
        timeline->on_stopped = [this] { ++stopped; };
    }
};

TEST_F(CutsceneFixture, ActivationSpanAnimationSpanAndStoppedEvent) {
    EXPECT_DOUBLE_EQ(timeline->duration(), 1.5);
    timeline->play();
    EXPECT_EQ(timeline->state(), engine::TimelineState::Playing);
    EXPECT_FALSE(bus->active_self());
    w.frames(33);  // 0.55 s
    EXPECT_TRUE(bus->active_self());
    // The pan covers 20 units in one second, so 0.55 s gives z = 11.
    EXPECT_NEAR(camera->transform().local_position().z, 11.0f, 0.05f);
    w.frames(30);  // 1.05 s: past both spans
    EXPECT_FALSE(bus->active_self());
    EXPECT_FLOAT_EQ(camera->transform().local_position().z, 20.0f);
    EXPECT_EQ(stopped, 0);
    w.frames(30);
    EXPECT_EQ(timeline->state(), engine::TimelineState::Stopped);
    EXPECT_EQ(stopped, 1);
    // More frames after the end must not raise the stopped event again.
    w.frames(30);
    EXPECT_EQ(stopped, 1);
}

TEST_F(CutsceneFixture, PauseAndTimeScaleZeroHoldTheClock) {
    timeline->play();
    w.frames(30);
    timeline->pause();
    const double held = timeline->time();
    w.frames(60);
    EXPECT_DOUBLE_EQ(timeline->time(), held);
    EXPECT_EQ(timeline->state(), engine::TimelineState::Paused);
    timeline->play();  // resumes, not restarts
    w->time().time_scale = 0.0f;
    w.frames(60);
    EXPECT_DOUBLE_EQ(timeline->time(), held);
    w->time().time_scale = 1.0f;
    // 6 frames at normal scale add 0.1 s to the held time, which shows that play continued from
    // the pause.
    w.frames(6);
    EXPECT_NEAR(timeline->time(), held + 0.1, 1e-4);
}

TEST_F(CutsceneFixture, StopEndsEarlyAndPostPlaybackRevertRestores) {
    engine::GameObject* sign = w->create("sign");
    // The sign is active before playback. Its span ends at 0.2 s, so it is off at 0.5 s, and
    // Revert brings back the earlier state on stop.
    timeline->add_activation(*sign, 0.0, 0.2, engine::PostPlayback::Revert);
    timeline->play();
    w.frames(30);
    EXPECT_FALSE(sign->active_self());
    timeline->stop();
    // Stopping early raises the same event as reaching the end.
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(sign->active_self());
    EXPECT_EQ(timeline->state(), engine::TimelineState::Stopped);
}

TEST(Timeline, CallbacksFireOnceEachInTimeOrderPerPlay) {
    test::TestWorld w;
    auto* t = w->create("d")->add_component<engine::Timeline>();
    std::vector<double> seen;
    // at is captured by value because the loop variable is gone by the time the callback runs.
    for (double at : {0.0, 0.25, 1.0}) t->add_callback(at, [&seen, at] { seen.push_back(at); });
    t->play();
    // The callback at time zero fires inside play, before any frame.
    EXPECT_EQ(seen, (std::vector<double>{0.0}));
    w.seconds(2.0);
    EXPECT_EQ(seen, (std::vector<double>{0.0, 0.25, 1.0}));
    t->play();
    w.seconds(2.0);
    // A second play starts from zero and fires the three callbacks again, making six.
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
