// A frame longer than the world's longest tick is played as equal ticks, each a whole frame to what
// runs in it; a frame at or under it is one tick of the step as given.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/test_world.h"

namespace {

struct TicksCase {
    float step;
    int ticks;
};

TEST(FrameTicks, ALongStepIsTheFewestEqualTicksNoLongerThanTheLongest) {
    engine::World world;
    ASSERT_FLOAT_EQ(world.longest_tick, 1.0f / 60.0f);
    const TicksCase cases[] = {
        {1.0f / 120.0f, 1},
        {1.0f / 60.0f, 1},
        {1.04f / 60.0f, 1},  // a 60-a-second display's jitter
        {1.0f / 50.0f, 2},
        {1.0f / 30.0f, 2},
        {0.0333f, 2},
        {1.0f / 20.0f, 3},
        {1.0f / 15.0f, 4},
        {0.1f, 6},
        {1.0f, 58},
        {0.0f, 1},
        {std::numeric_limits<float>::infinity(), 1},
        {std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const TicksCase& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(world.ticks_for(c.step), c.ticks);
    }
    world.longest_tick = 0.0f;
    EXPECT_EQ(world.ticks_for(0.1f), 1);
}

TEST(FrameTicks, EachTickRunsEveryPhaseWithItsShareOfTheStep) {
    test::CallLog log;
    test::TestWorld w(0.05f);
    auto* rec = w->create("r")->add_component<test::Recorder>(log, "r");
    std::vector<float> deltas;
    rec->on_update = [&] { deltas.push_back(w->time().delta); };
    std::vector<std::string> phases;
    for (const auto& [phase, name] :
         {std::pair{engine::FramePhase::Input, "input"}, std::pair{engine::FramePhase::Animation, "animation"},
          std::pair{engine::FramePhase::Render, "render"}})
        w->add_phase_hook(phase, [&phases, name = name] { phases.push_back(name); });
    w.frame();
    EXPECT_EQ(w->time().frame_count, 3);
    EXPECT_NEAR(w->time().time, 0.05, 1e-7);
    EXPECT_EQ(deltas, std::vector<float>(3, 0.05f / 3.0f));
    const std::vector<std::string> tick = {"input", "animation", "render"};
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), tick.begin(), tick.end());
    EXPECT_EQ(phases, three);

    // A quit asked for in the first tick ends the frame there.
    rec->on_update = [&] { w->request_quit(); };
    w.frame();
    EXPECT_EQ(w->time().frame_count, 4);
}

}  // namespace
