// The real pop lessons, each played by the autopilot to its hand-back in a classroom: it sees only
// the screen tree and touches only through engine::Input.
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/pop_player.h"
#include "engine/core/log.h"
#include "game/core/day_ids.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

struct PopLesson {
    const char* name;
    int lesson;
};
void PrintTo(const PopLesson& l, std::ostream* os) { *os << l.name; }

using test::ok_of;

struct Played {
    std::vector<std::pair<long long, bool>> pops;  // frame and verdict of each judged tap
    long long taps = 0, wrong_taps = 0;
    std::size_t completions = 0;
};

// The lesson opened at the top level, as the dispatch opens lessons 10 and up, and played until it
// hands back (or three minutes of play pass).
Played play(const PopLesson& l, unsigned long long seed) {
    engine::LogCapture quiet;
    test::Classroom c;
    c->random().seed(5);
    const engine::Prefab* panel = game::activities().panel(l.lesson);
    EXPECT_NE(panel, nullptr) << "lesson " << l.lesson << " is not in the catalogue";
    if (!panel) return {};
    c->instantiate(*panel, c.pospanel->transform().position(), glm::quat(1, 0, 0, 0));
    auto& pilot = c->service<autopilot::Autopilot>();
    pilot.set_seed(seed);
    auto* player = pilot.player<autopilot::PopPlayer>();
    player->wrong_chance = 0.3f;
    // A tap fed in a frame lands in the next one: those fed before the hand-back's frame are judged.
    Played out;
    long long taps = 0, wrong_taps = 0;
    c.w.until([&] {
        out.taps = taps;
        out.wrong_taps = wrong_taps;
        taps = player->taps();
        wrong_taps = player->wrong_taps();
        return c.completions_by("ColorPopManager") > 0;
    }, 60 * 60 * 3);
    for (const auto* e : c.transcript.all("move")) {
        EXPECT_EQ(e->text("by"), "ColorPopManager");
        EXPECT_EQ(e->text("action"), "pop");
        out.pops.emplace_back(e->frame, ok_of(*e));
    }
    out.completions = c.completions_by("ColorPopManager");
    return out;
}

class PopLessons : public ::testing::TestWithParam<PopLesson> {};

// Every tap lands on what the autopilot meant to pop and is judged as it expected: right ones like
// the target fill the bar to the win, and its wrong ones cost a tenth each on the way.
TEST_P(PopLessons, TheAutopilotPopsLikeTheTargetToTheHandBackWithSomeWrongTaps) {
    const Played p = play(GetParam(), 8);
    ASSERT_EQ(p.completions, 1u) << "taps " << p.taps << ", wrong " << p.wrong_taps;
    long long right = 0, wrong = 0;
    for (const auto& [frame, ok] : p.pops) (ok ? right : wrong)++;
    EXPECT_EQ(p.taps, right + wrong);
    EXPECT_EQ(p.wrong_taps, wrong);
    EXPECT_GE(right, 10);
    EXPECT_GE(wrong, 1);
}

INSTANTIATE_TEST_SUITE_P(Lessons, PopLessons,
                         ::testing::Values(PopLesson{"balloons", game::lesson::BalloonPop},
                                           PopLesson{"shapes", game::lesson::ShapeTap}),
                         [](const auto& info) { return std::string(info.param.name); });

// Its choices come from its own seed: the same seed plays the same taps, another plays others.
TEST(PopPlayer, TheSameSeedPlaysTheSameTaps) {
    const PopLesson balloons{"balloons", game::lesson::BalloonPop};
    const Played a = play(balloons, 21), b = play(balloons, 21), other = play(balloons, 22);
    EXPECT_EQ(a.pops, b.pops);
    EXPECT_NE(a.pops, other.pops);
}

}  // namespace
