/*
 * Runs coroutine sequences and timed invokes on a test world and checks when they resume and when
 * they are ended. Stepper writes to one log from both its per-frame update and its sequences, so
 * the log shows their order within a frame. Time moves only when a test steps the world, which
 * makes waits countable in frames. The later tests stop sequences in several ways and look at the
 * scheduler's running count and at guards held in the coroutine frames.
 */
#include <gtest/gtest.h>

#include "engine/core/sequence.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

namespace {

using test::CallLog;

// Counts destructions of what a sequence holds across its waits: a stopped sequence must free them.
struct Guard {
    int* destroyed;
    // Runs when the coroutine body ends or when a suspended frame is destroyed, so the counter
    // must outlive the sequence.
    ~Guard() { ++*destroyed; }
};

class Stepper : public engine::Component {
public:
    CallLog log;
    int guards_destroyed = 0;

    engine::Sequence game_wait(double s) {
        Guard g{&guards_destroyed};
        log.push_back("begin");
        co_await engine::wait_seconds(s);
        log.push_back("game");
    }
    engine::Sequence real_wait(double s) {
        Guard g{&guards_destroyed};
        co_await engine::wait_real_seconds(s);
        log.push_back("real");
    }
    engine::Sequence frames_then_end() {
        // One frame is enough for both waits: the first resumes after that frame's update, the
        // second at the end of the same frame.
        co_await engine::next_frame();
        log.push_back("next");
        co_await engine::end_of_frame();
        log.push_back("eof");
    }
    engine::Sequence child(int n) {
        co_await engine::wait_seconds(0.1);
        log.push_back("child" + std::to_string(n));
    }
    engine::Sequence parent() {
        log.push_back("parent-begin");
        // The second child is not even created until the first has ended, so the two 0.1 s waits
        // add up to 0.2 s.
        co_await child(1);
        co_await child(2);
        log.push_back("parent-end");
    }
    void update() override { log.push_back("update"); }
};

struct SequenceFixture : ::testing::Test {
    test::TestWorld w;
    engine::GameObject* obj = w->create("stepper");
    Stepper* s = obj->add_component<Stepper>();
    void SetUp() override {
        // This frame also logs an update, hence the clear: each test begins with an empty log.
        w.frame();  // started and updating
        s->log.clear();
    }
};

TEST_F(SequenceFixture, FirstStepRunsAtOnce) {
    s->start_sequence(s->game_wait(1.0));
    // No frame has been stepped since the start, so "begin" can only come from within
    // start_sequence.
    EXPECT_EQ(s->log, CallLog{"begin"});
}

TEST_F(SequenceFixture, GameWaitEndsAfterExactlyItsFrames) {
    s->start_sequence(s->game_wait(0.5));  // 30 frames at 1/60 s
    w.frames(29);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "game"), 0);
    w.frame();
    // The frame's own "update" is logged too, so "game" being last shows that the wait resumed
    // after it.
    EXPECT_EQ(s->log.back(), "game") << "resumes after the per-frame steps of the frame the wait ends in";
}

TEST_F(SequenceFixture, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
    s->start_sequence(s->game_wait(0.5));
    s->start_sequence(s->real_wait(0.5));
    w->time().time_scale = 0.0f;
    // Two seconds are far past both 0.5 s waits, yet with game time standing still only the real
    // one may end.
    w.seconds(2.0);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "real"), 1);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "game"), 0);
    EXPECT_GT(std::count(s->log.begin(), s->log.end(), "update"), 0) << "per-frame steps run while paused";
    w->time().time_scale = 1.0f;
    // The pause used up none of the game wait, so its full 0.5 s is still to run.
    w.seconds(0.5);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "game"), 1);
}

TEST_F(SequenceFixture, NextFrameAndEndOfFrameOrderAroundTheUpdates) {
    s->start_sequence(s->frames_then_end());
    w.frame();
    EXPECT_EQ(s->log, (CallLog{"update", "next", "eof"}));
}

TEST_F(SequenceFixture, AwaitingAChildResumesAfterItEnds) {
    s->start_sequence(s->parent());
    w.seconds(0.5);
    // Updates are logged every frame and would bury the four entries whose order matters.
    std::erase(s->log, "update");
    EXPECT_EQ(s->log, (CallLog{"parent-begin", "child1", "child2", "parent-end"}));
}

struct StopCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(test::TestWorld&, engine::GameObject*, Stepper*)> stop;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StopCase.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SequenceStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(SequenceStops, WhenItsOwnerGoesAway) {
    test::TestWorld w;
    // The object is made by a scene, not directly in the world, so that the SceneLeft case can
    // take it away by loading another.
    const int scene = w.load_scene("one", [](engine::World& world) { world.create("stepper")->add_component<Stepper>(); });
    (void)scene;
    engine::GameObject* obj = w->find("stepper");
    ASSERT_NE(obj, nullptr);
    Stepper* s = obj->get_component<Stepper>();
    // A local, because the components, and any counter inside them, may be gone by the time it is
    // checked.
    int destroyed_before = 0;
    int* counter = &destroyed_before;
    struct Watch : engine::Component {
        int* counter = nullptr;
        engine::Sequence hold() {
            Guard g{counter};
            co_await engine::wait_seconds(10.0);
            ADD_FAILURE() << "a stopped sequence resumed";
        }
    };
    auto* watch = obj->add_component<Watch>();
    watch->counter = counter;
    watch->start_sequence(watch->hold());
    // A second sequence on another component of the same object. Its guard counts in the Stepper,
    // so the local counter ends at 1, not 2, while the running count covers both.
    s->start_sequence(s->game_wait(10.0));
    ASSERT_EQ(w->scheduler().running_count(), 2u);
    GetParam().stop(w, obj, s);
    // Gives a stop that is carried out later in the frame, not within the call, the chance to take
    // effect.
    w.frame();
    EXPECT_EQ(destroyed_before, 1) << "the sequence frame was freed";
    EXPECT_EQ(w->scheduler().running_count(), 0u);
    // Goes past the 10 s waits: a sequence still held somewhere would resume now and reach the
    // ADD_FAILURE.
    w.seconds(11.0);
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, SequenceStops,
    ::testing::Values(StopCase{"Deactivated", [](auto&, auto* o, auto*) { o->set_active(false); }},
                      StopCase{"Destroyed", [](auto& w, auto* o, auto*) { w->destroy(o); }},
                      StopCase{"DestroyedAtOnce", [](auto& w, auto* o, auto*) { w->destroy_immediate(o); }},
                      StopCase{"SceneLeft",
                               [](auto& w, auto*, auto*) {
                                   w->scenes().load(w->scenes().add("two", [](engine::World&) {}));
                               }},
                      StopCase{"StoppedByTheirOwners",
                               [](auto&, auto* o, auto*) {
                                   // The two sequences belong to different components, so stopping
                                   // those of one would leave the other running.
                                   for (auto& c : o->components()) c->stop_all_sequences();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, SequenceThatStopsItselfMidStep) {
    test::TestWorld w;
    struct SelfStop : engine::Component {
        int after = 0;
        engine::Sequence run() {
            co_await engine::next_frame();
            game_object().set_active(false);  // stops this very sequence while it runs
            // Still reached: the stop does not cut the running step short, which goes on to the
            // next co_await. The second increment is never reached, so the count stays at 1.
            ++after;
            co_await engine::next_frame();
            ++after;
        }
    };
    auto* c = w->create("o")->add_component<SelfStop>();
    c->start_sequence(c->run());
    w.frames(3);
    EXPECT_EQ(c->after, 1);
    EXPECT_EQ(w->scheduler().running_count(), 0u);
}

TEST(Scheduler, InvokesRunInGameTimeAndRepeat) {
    test::TestWorld w;
    auto* c = w->create("o")->add_component<test::Idle>();
    int once = 0, repeated = 0;
    c->invoke([&] { ++once; }, 0.5);
    c->invoke_repeating([&] { ++repeated; }, 0.0, 0.25);
    // The single invoke is due at 0.5 s; the repeating one has no delay and also fires on the last
    // frame, at exactly 1.0 s.
    w.seconds(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
    w->time().time_scale = 0.0f;
    w.seconds(1.0);
    EXPECT_EQ(repeated, 5);
    // Switched off before time runs again, so the unchanged count below is due to the owner and no
    // longer to the pause.
    c->game_object().set_active(false);
    w->time().time_scale = 1.0f;
    w.seconds(1.0);
    EXPECT_EQ(repeated, 5) << "invokes are owned like sequences";
}

}  // namespace
