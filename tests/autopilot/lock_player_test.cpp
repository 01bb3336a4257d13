// The combination lock played by the autopilot to its hand-back in a classroom: it reads the
// combination and the dial off the screen tree and turns the dial and the handle with drags through
// engine::Input.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/lock_player.h"
#include "engine/core/log.h"
#include "game/core/day_ids.h"
#include "game/minigames/lock/lock_system.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

struct Game {
    const char* name;
    const char* combination;
    float wrong_confirm_chance;
    const char* numbers;  // the "number" moves: R taken, W not
    int turns;            // drags of the dial and the handle; -1 when the slips make it vary
};
void PrintTo(const Game& g, std::ostream* os) { *os << g.name; }

using test::ok_of;

class LockPlayerPlays : public ::testing::TestWithParam<Game> {};

TEST_P(LockPlayerPlays, TurnsInTheCombinationAndTheHandleUntilTheSafeHandsBack) {
    const Game& g = GetParam();
    engine::LogCapture quiet;
    test::Classroom c;
    const engine::Prefab* lesson = game::activities().panel(game::lesson::CombinationLock);
    ASSERT_NE(lesson, nullptr);
    engine::GameObject* panel = c->instantiate(*lesson, c.pospanel->transform().position(), glm::quat(1, 0, 0, 0));
    auto* lock = panel->get_component_in_children<game::LockSystem>();
    lock->randomCombinations = {g.combination};
    lock->set_enabled(false);
    lock->set_enabled(true);

    auto& pilot = c->service<autopilot::Autopilot>();
    pilot.set_seed(5);
    auto* player = pilot.player<autopilot::LockPlayer>();
    ASSERT_NE(player, nullptr);
    player->wrong_confirm_chance = g.wrong_confirm_chance;
    ASSERT_TRUE(c.w.until([&] { return c.completions_by("CombinationLockManager") > 0; }, 60 * 60))
        << "turns " << player->turns() << ", confirms " << player->confirms();

    std::string numbers;
    int opens = 0;
    for (const auto* e : c.transcript.all("move")) {
        if (e->text("action") == "number") numbers += ok_of(*e) ? 'R' : 'W';
        opens += e->text("action") == "open";
    }
    EXPECT_EQ(numbers, g.numbers);
    EXPECT_EQ(opens, 1);
    // Every press of the confirm button was judged: it presses only with a number under the pointer.
    EXPECT_EQ(pilot.hand().taps(), static_cast<long long>(numbers.size()));
    EXPECT_EQ(player->confirms(), static_cast<long long>(numbers.size()));
    if (g.turns >= 0) {
        EXPECT_EQ(player->turns(), g.turns);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, LockPlayerPlays,
    ::testing::Values(Game{"ThreeTurnsAndTheHandle", "3 7 1", 0.0f, "RRR", 4},
                      Game{"TheFirstNumberUnderThePointerAlready", "0 5 9", 0.0f, "RRR", 3},
                      Game{"OneNumberOffBeforeEachNumber", "5 2 8", 1.0f, "WRWRWR", -1}),
    [](const ::testing::TestParamInfo<Game>& i) { return std::string(i.param.name); });

}  // namespace
