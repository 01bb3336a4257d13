#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "autopilot/gate_player.h"
#include "game/ads/parental_gate.h"
#include "game/core/transcript.h"
#include "tests/support/test_world.h"

namespace {

TEST(AutopilotGate, ReadsTheDigitsNamedInWords) {
    struct Case {
        const char* sentence;
        std::vector<int> digits;
    };
    const Case cases[] = {
        {"Ask a grown-up: tap four, nine, two", {4, 9, 2}},
        {"ZERO,one;Seven", {0, 1, 7}},
        {"tap eight", {8}},
        {"someone, nineteen, stone, often", {}},  // digit words inside other words do not count
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(autopilot::digits_named(c.sentence), c.digits) << c.sentence;
}

// Standing in for a parent, the autopilot answers the gate from what the screen shows: three taps,
// then the gate is passed and what it guarded runs.
TEST(AutopilotGate, PassesTheGateByTappingTheNamedKeys) {
    test::TestWorld w;
    auto& transcript = w->service<game::Transcript>();
    auto& pilot = w->service<autopilot::Autopilot>();
    for (int round = 0; round < 3; ++round) {
        bool opened = false;
        game::ParentalGate::of(w.world()).ask([&] { opened = true; });
        const long long taps_before = pilot.hand().taps();
        ASSERT_TRUE(w.until([&] { return !game::ParentalGate::of(w.world()).is_open(); }, 60 * 5));
        EXPECT_TRUE(opened) << round;
        EXPECT_EQ(pilot.hand().taps() - taps_before, 3);
    }
    ASSERT_EQ(transcript.count("gate"), 3u);
    for (const auto* e : transcript.all("gate")) EXPECT_TRUE(std::get<bool>(*e->field("passed")));
}

}  // namespace
