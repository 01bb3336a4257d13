/*
 * Plays the program from its first scene through the menu into the school with the autopilot, and
 * checks what that leaves behind. Road opens a session on a temporary data directory, starts the
 * default scene and hands the pilot its wishes. The tests then step the world until the transcript
 * shows the scene or event they wait for, and compare the scene order and the stored preferences.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "game/start/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

// Each test declares it before its Road, so it is destroyed after the world that uses the
// directory.
struct RoadDir : test::TempDir {
    RoadDir() : test::TempDir("autopilot_road") {}
};

// A run that starts at the consent splash, as the program does without a level.
struct Road {
    test::TestWorld w;
    game::Transcript* transcript = nullptr;

    Road(const RoadDir& dir, std::optional<int> level, std::optional<int> character, int level_lock = 0) {
        game::SessionOptions options;
        options.data_dir = dir.path;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(game::start_session(w.world(), options));
        // Written before the first scene starts, so it is in place when the menu comes up; 0
        // writes nothing.
        if (level_lock) w->service<engine::PreferencesStore>().set_int(game::keys::LevelLock, level_lock);
        game::start_default(w.world());
        auto& pilot = w->service<autopilot::Autopilot>();
        pilot.set_seed(1);
        pilot.set_wanted_level(level);
        pilot.set_wanted_character(character);
        transcript = &w->service<game::Transcript>();
    }

    // Callers take back() of the result, so a scene event must be recorded before they poll.
    std::vector<long long> scenes() const {
        std::vector<long long> out;
        for (const auto* e : transcript->all("scene")) out.push_back(e->number("index"));
        return out;
    }
    std::string seen() const {
        std::string s;
        for (const auto& e : transcript->events())
            if (e.event != "log" && e.event != "sound" && e.event != "ad") s += e.event + " ";
        return s;
    }
};

TEST(AutopilotRoad, GoesFromTheConsentThroughTheMenuAndTheDayBackToTheMenu) {
    RoadDir dir;
    engine::LogCapture quiet;
    {
        Road road(dir, 1, std::nullopt);
        const bool back = road.w.until(
            [&] {
                // Being in the menu is not enough, since the run passes it on the way to school;
                // level_complete must have come first. A blocked run ends the wait early and is
                // told apart below.
                return road.transcript->count("blocked") > 0 ||
                       (road.transcript->count("level_complete") > 0 && road.scenes().back() == game::scene::Menu);
            },
            60 * 60 * 4);
        ASSERT_TRUE(back) << "after four minutes: " << road.seen();
        ASSERT_EQ(road.transcript->count("blocked"), 0u) << road.seen();
        EXPECT_EQ(road.scenes(), (std::vector<long long>{game::scene::StartUp, game::scene::Menu, game::scene::School,
                                                         game::scene::Menu}));
        EXPECT_EQ(road.transcript->all("level_complete").front()->number("level"), 1);
        // Closed so that the second store reads what reached the file, not values held in memory.
        road.w->service<engine::PreferencesStore>().close();
    }
    engine::PreferencesStore reopened;
    ASSERT_TRUE(reopened.open(dir.path / engine::preferences_file_name));
    EXPECT_EQ(reopened.get_int(game::keys::LevelLock), 1);
    EXPECT_EQ(reopened.get_int(game::keys::SelectedLevel), 1);
    EXPECT_EQ(reopened.get_int(game::keys::Start), 1);
}

// What the menu stores when the school scene starts, for a wish and the levels open.
struct ChoiceCase {
    const char* name;
    // The highest open level is one more: 19 opens up to level 20, 0 only level 1.
    int level_lock;
    std::optional<int> level, character;
    int stored_level, stored_character;
    // True when a wish cannot be met: level 5 with lock 0 falls back to 1, character 99 to 0.
    bool logs_error;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class AutopilotMenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AutopilotMenuChoice, StoresTheWishedLevelAndCharacterPickedOnScreen) {
    const ChoiceCase& c = GetParam();
    RoadDir dir;
    engine::LogCapture log;
    Road road(dir, c.level, c.character, c.level_lock);
    ASSERT_TRUE(road.w.until([&] { return road.scenes().back() == game::scene::School; }, 60 * 60)) << road.seen();
    auto& prefs = road.w->service<engine::PreferencesStore>();
    EXPECT_EQ(prefs.get_int(game::keys::SelectedLevel), c.stored_level);
    EXPECT_EQ(prefs.get_int(game::keys::SelectedPlayer), c.stored_character);
    // Compared for equality, so an autopilot error also fails the cases whose wishes can be met.
    EXPECT_EQ(log.contains("autopilot:", engine::LogLevel::Error), c.logs_error);
}

INSTANTIATE_TEST_SUITE_P(
    Wishes, AutopilotMenuChoice,
    ::testing::Values(
        // Level 9 lies past the screen's edge: the list is swiped first. Three steps forward.
        ChoiceCase{"OffScreenLevel", 19, 9, 3, 9, 3, false},
        // No wish: the highest open level, at the far end of the list; the carousel goes back once.
        ChoiceCase{"HighestOpenLevel", 19, std::nullopt, 4, 20, 4, false},
        ChoiceCase{"LockedLevelAndUnknownCharacter", 0, 5, 99, 1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
