#include <filesystem>
#include <string>
#include <variant>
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

struct DayDir : test::TempDir {
    DayDir() : test::TempDir("autopilot_day") {}
};

// The events of a school day, in order, that the transcript must hold (others may come between).
struct Step {
    const char* event;
    const char* field = nullptr;
    long long value = 0;
};

// The index just after the first event at or after `from` matching the step, or npos.
std::size_t find_step(const std::vector<game::TranscriptEvent>& events, std::size_t from, const Step& s) {
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].event == s.event && (!s.field || events[i].number(s.field) == s.value)) return i + 1;
    return std::string::npos;
}

// Starts a school day of `level` with character 0, played by the autopilot from seed 1, and plays
// it until the level is complete or the day is blocked (at most five minutes of game time).
bool play_day(test::TestWorld& w, const std::filesystem::path& data_dir, int level) {
    game::SessionOptions options;
    options.data_dir = data_dir;
    options.level = level;
    options.character = 0;
    if (!game::start_session(w.world(), options)) return false;
    w->service<autopilot::Autopilot>().set_seed(1);
    auto& transcript = w->service<game::Transcript>();
    return w.until([&] { return transcript.count("level_complete") > 0 || transcript.count("blocked") > 0; },
                   60 * 60 * 5);
}

TEST(AutopilotSchoolDay, PlaysLevelOneToTheLevelCompletePanelAndSavesTheProgress) {
    DayDir dir;
    engine::LogCapture quiet;
    {
        test::TestWorld w;
        const bool done = play_day(w, dir.path, 1);
        auto& transcript = w->service<game::Transcript>();
        std::string seen;
        for (const auto& e : transcript.events())
            if (e.event != "log" && e.event != "sound" && e.event != "ad") seen += e.event + " ";
        ASSERT_TRUE(done) << "after five minutes of play: " << seen;
        ASSERT_EQ(transcript.count("blocked"), 0u) << seen;

        const std::vector<Step> day = {{"scene", "index", game::scene::School},
                                       {"errand", "task", 0},
                                       {"arrive", "task", 0},
                                       {"lesson", "lesson", 0},
                                       {"complete"},
                                       {"level_complete", "level", 1}};
        std::size_t at = 0;
        for (const Step& s : day) {
            at = find_step(transcript.events(), at, s);
            ASSERT_NE(at, std::string::npos) << "no " << s.event << " in order in: " << seen;
        }
        EXPECT_EQ(transcript.all("complete").front()->text("by"), "addition");
        EXPECT_EQ(transcript.count("complete"), 1u);
        w->service<engine::PreferencesStore>().close();
    }
    engine::PreferencesStore reopened;
    ASSERT_TRUE(reopened.open(dir.path / engine::preferences_file_name));
    EXPECT_EQ(reopened.get_int(game::keys::LevelLock), 1);
    EXPECT_EQ(reopened.get_int(game::keys::OneTime), 1);
}

// Level 3 ends with word arranging, after the canteen: the words are dragged in with the finger, a
// refused one among them, and the day completes.
TEST(AutopilotSchoolDay, PlaysLevelThreeThroughTheWordArrangingToTheLevelCompletePanel) {
    DayDir dir;
    engine::LogCapture quiet;
    test::TestWorld w;
    ASSERT_TRUE(play_day(w, dir.path, 3));
    auto& transcript = w->service<game::Transcript>();
    ASSERT_EQ(transcript.count("blocked"), 0u);
    std::vector<std::string> by;
    for (const auto* e : transcript.all("complete")) by.push_back(e->text("by"));
    EXPECT_EQ(by, (std::vector<std::string>{"Mutipication", "FEEDUP", "MANAGER"}));
    std::size_t right = 0, wrong = 0;
    for (const auto* e : transcript.all("move")) {
        EXPECT_EQ(e->text("by"), "slots");
        const auto* ok = e->field("ok");
        ASSERT_TRUE(ok && std::holds_alternative<bool>(*ok));
        (std::get<bool>(*ok) ? right : wrong)++;
    }
    EXPECT_GE(right, 4u);
    EXPECT_GE(wrong, 1u);
    w->service<engine::PreferencesStore>().close();
}

}  // namespace
