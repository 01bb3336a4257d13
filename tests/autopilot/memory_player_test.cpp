// The autopilot plays the memory cards through the screen and engine::Input only, remembering what
// it saw and, when told to, forgetting now and then.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/memory_player.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/minigames/memory/matching_game_manager.h"
#include "game/minigames/memory/memory_panels.h"
#include "tests/support/test_world.h"

namespace {

struct Case {
    const char* name;
    unsigned long long seed;
    float miss_chance;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MemoryPlayerPlays : public ::testing::TestWithParam<Case> {};

TEST_P(MemoryPlayerPlays, TurnsCardsUntilThePanelClosesAndRemembersWhatItSaw) {
    const Case c = GetParam();
    engine::LogCapture quiet;  // no school scene here: the game logs that nobody hears its end
    test::TestWorld w;
    w->random().seed(c.seed);
    engine::GameObject* panel = w->instantiate(game::make_memory_cards_panel(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    const engine::Ref<engine::GameObject> panel_ref = panel->ref();
    auto* manager = panel->child(0)->get_component<game::MatchingGameManager>();
    ASSERT_NE(manager, nullptr);

    auto& pilot = w->service<autopilot::Autopilot>();
    pilot.set_seed(c.seed);
    auto* player = pilot.player<autopilot::MemoryPlayer>();
    ASSERT_NE(player, nullptr);
    player->miss_chance = c.miss_chance;

    // Every click heard on a card (after the game's own), the pairs found by then, and whether a
    // card was still turning when it came.
    int clicks = 0, while_turning = 0, matched = 0;
    for (auto& b : manager->cardButtons)
        b->on_click.add([&] {
            ++clicks;
            matched = manager->matched;
            for (auto& other : manager->cardButtons) {
                const auto* animator = other->game_object().get_component<engine::Animator>();
                while_turning += animator->is_in_state("Opening") || animator->is_in_state("Closing");
            }
        });

    ASSERT_TRUE(w.until([&] { return !panel_ref; }, 60 * 60)) << "taps so far: " << player->taps();
    EXPECT_EQ(matched, game::MatchingGameManager::kPairs);
    EXPECT_EQ(clicks, player->taps()) << "a tap that turned no card";
    EXPECT_EQ(pilot.hand().taps(), player->taps());
    EXPECT_EQ(while_turning, 0) << "tapped while a card was turning";
    if (c.miss_chance == 0.0f) {
        // Each card is turned once to see it, and at most once more to take it with its partner.
        EXPECT_LE(player->taps(), 9);
        EXPECT_EQ(player->misses(), 0);
    } else {
        EXPECT_GT(player->misses(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MemoryPlayerPlays,
                         ::testing::Values(Case{"remembers_seed_1", 1, 0.0f}, Case{"remembers_seed_2", 2, 0.0f},
                                           Case{"remembers_seed_3", 3, 0.0f}, Case{"remembers_seed_4", 4, 0.0f},
                                           Case{"forgets_always_but_never_twice_running", 5, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
