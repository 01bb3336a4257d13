// The catalogue of activities: every lesson and errand has its whole entry, what each folder
// registers builds its panel, and one list holds them.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/players.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/activity/activity.h"
#include "game/outdoor/feedup.h"
#include "game/school/level_scripts.h"
#include "game/start/activity_list.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// What a level plays: every lesson and errand of some level's script.
std::set<int> played(bool lessons) {
    std::set<int> ids;
    for (int level = 1; level <= game::kLevelCount; ++level) {
        const game::LevelScript script = game::level_script(level);
        for (int id : lessons ? script.lessons : script.tasks) ids.insert(id);
    }
    return ids;
}

// An entry is whole when it has a name, a sentence exactly when it is announced, and a player the
// autopilot has (one for everything a level plays, or its level test waits out its timeout).
template <class Entry>
void expect_whole(const Entry* entry, int id, bool played, const std::vector<std::string>& players) {
    ASSERT_NE(entry, nullptr) << "no entry";
    EXPECT_EQ(entry->id, id);
    EXPECT_STRNE(entry->name, "");
    EXPECT_EQ(entry->announced, !entry->sentence.empty()) << "announced with no sentence, or a sentence not announced";
    const std::string player = entry->autopilot;
    if (played) {
        EXPECT_NE(player, "") << "a level plays it, so the autopilot must";
    }
    if (!player.empty()) {
        EXPECT_NE(std::find(players.begin(), players.end(), player), players.end()) << "no autopilot player " << player;
    }
}

TEST(Catalogue, EveryLessonAndErrandHasAWholeEntry) {
    const game::Catalogue& c = game::activities();
    const std::vector<std::string> players = autopilot::player_names();
    const std::set<int> lessons = played(true), errands = played(false);
    for (int l = 0; l < game::lesson::Count; ++l) {
        SCOPED_TRACE("lesson " + std::to_string(l));
        expect_whole(c.lesson(l), l, lessons.contains(l), players);
        if (lessons.contains(l)) {
            EXPECT_NE(c.panel(l), nullptr) << "a level plays it, so it has a panel";
        }
    }
    for (int t = 0; t < game::task::Count; ++t) {
        SCOPED_TRACE("task " + std::to_string(t));
        expect_whole(c.errand(t), t, errands.contains(t), players);
    }
    EXPECT_EQ(c.lessons().size(), static_cast<std::size_t>(game::lesson::Count));
    EXPECT_EQ(c.errands().size(), static_cast<std::size_t>(game::task::Count));
}

// The design's sentences, word for word; the quizzes, lesson 8 and the ball (task 4) are not announced.
TEST(Catalogue, TheObjectiveSentencesAreTheDesigns) {
    const game::Catalogue& c = game::activities();
    for (int l : {0, 1, 2, 8}) EXPECT_FALSE(c.lesson(l)->announced) << l;
    EXPECT_FALSE(c.errand(game::task::BallSecondObject)->announced);
    EXPECT_EQ(c.lesson(game::lesson::AnimalLetters)->sentence, "Match The Animal With The First Letter Of Their Name");
    EXPECT_EQ(c.lesson(game::lesson::SimilarCharacters)->sentence, "Drag the Similar Characters");
    EXPECT_EQ(c.lesson(game::lesson::CombinationLock)->sentence,
              "Enter the correct comibination lock by rotating lock.");
    EXPECT_EQ(c.errand(game::task::FreezeTag)->sentence,
              "Goto The Green Area And Play With Your Friends... Freeze Them When Nearby");
    EXPECT_EQ(c.errand(game::task::Bus)->sentence, "Go back to the bus!");
}

// What the design gets wrong (tests/levels/misspelt.txt), in lower case.
std::vector<std::string> misspellings() {
    std::vector<std::string> out;
    const char* root = std::getenv("SCHOOLDAY_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : "") + "/tests/levels/misspelt.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The reason `spoken` is no plain sentence, or "" when it is one.
std::string fault_in(std::string_view spoken, const std::vector<std::string>& wrong) {
    if (spoken.empty()) return "no spoken form";
    if (!std::isupper(static_cast<unsigned char>(spoken.front()))) return "it starts in lower case";
    if (std::string_view(".!?").find(spoken.back()) == std::string_view::npos) return "it ends with no full stop";
    // Whole words: padded with spaces, punctuation turned to spaces.
    std::string words = " ";
    for (char c : lower(std::string(spoken))) words += std::isalpha(static_cast<unsigned char>(c)) || c == '\'' ? c : ' ';
    words += ' ';
    for (const std::string& w : wrong)
        if (words.find(" " + w + " ") != std::string::npos) return "it says \"" + w + "\"";
    return "";
}

// Every lesson and errand has a spoken form in plain words: the voice never reads the design's
// misspellings, whatever the bar shows.
TEST(Catalogue, EveryEntryIsSpokenInAPlainSentence) {
    const std::vector<std::string> wrong = misspellings();
    ASSERT_GE(wrong.size(), 3u) << "tests/levels/misspelt.txt was not read";
    const game::Catalogue& c = game::activities();
    for (const auto& [id, e] : c.lessons()) EXPECT_EQ(fault_in(e.spoken, wrong), "") << "lesson " << id << ": " << e.spoken;
    for (const auto& [id, e] : c.errands()) EXPECT_EQ(fault_in(e.spoken, wrong), "") << "errand " << id << ": " << e.spoken;
    // The check itself, on the design's own words.
    const struct {
        const char* spoken;
        bool plain;
    } cases[] = {{"Goto The Class A And Take Class.", false}, {"Enter the comibination.", false},
                 {"Go Out Side.", false},                   {"Arranged The Words.", false},
                 {"go to class A.", false},                 {"Go to class A", false},
                 {"", false},                               {"Let's go outside.", true},
                 {"Arrange the words to make the sentence.", true}};
    for (const auto& k : cases) EXPECT_EQ(fault_in(k.spoken, wrong).empty(), k.plain) << k.spoken;
}

// Lessons up to the animals are laid out inside the classroom panel; the later ones bring canvases
// of their own. The animals play on the similar characters' panel, each with its "ABCD".
TEST(Catalogue, PlacementAndSharedPanelsAreTheEntries) {
    const game::Catalogue& c = game::activities();
    for (int l = 0; l < game::lesson::Count; ++l)
        EXPECT_EQ(c.lesson(l)->placement,
                  l <= game::lesson::AnimalLetters ? game::Placement::ClassroomPanel : game::Placement::Top)
            << l;
    EXPECT_EQ(c.lesson(game::lesson::AnimalLetters)->panel_lesson(), game::lesson::SimilarCharacters);
    EXPECT_EQ(c.panel(game::lesson::AnimalLetters), c.panel(game::lesson::SimilarCharacters));
    EXPECT_EQ(c.lesson(game::lesson::AnimalLetters)->abcd, 0);
    EXPECT_EQ(c.lesson(game::lesson::SimilarCharacters)->abcd, 1);
    EXPECT_EQ(c.panel(game::lesson::Unused), nullptr);
}

TEST(Catalogue, EachRegisteredLessonBuildsAPanelWithItsActivityOneLevelDown) {
    struct Row {
        int lesson;
        const char* design_name;
    };
    for (const Row& row : {Row{game::lesson::Addition, "addition"}, Row{game::lesson::Subtraction, "subtraction"},
                           Row{game::lesson::Multiplication, "Mutipication"},
                           Row{game::lesson::WordArranging, "MANAGER"},
                           Row{game::lesson::SimilarCharacters, "mAINgAME"},
                           Row{game::lesson::SimilarNumbers, "NumberScript"},
                           Row{game::lesson::ToolsByProfession, "Profession"},
                           Row{game::lesson::ShapesByColour, "ShapEScript"},
                           Row{game::lesson::MemoryCards, "MatchingGameManager"},
                           Row{game::lesson::CombinationLock, "CombinationLockManager"},
                           Row{game::lesson::BalloonPop, "ColorPopManager"},
                           Row{game::lesson::ShapeTap, "ColorPopManager"}}) {
        SCOPED_TRACE(row.design_name);
        test::TestWorld w;
        const engine::Prefab* panel = game::activities().panel(row.lesson);
        ASSERT_NE(panel, nullptr);
        GameObject* canvas = w->create("Canvas");
        canvas->add_component<engine::Canvas>();
        GameObject* root = w->instantiate(*panel, canvas);
        ASSERT_GT(root->child_count(), 0);
        // One level down, so that the hand-back's clean-up of the panel removes the whole of it.
        auto* activity = root->child(0)->get_component<game::Activity>();
        ASSERT_NE(activity, nullptr);
        EXPECT_STREQ(activity->design_name(), row.design_name);
    }
}

// A top-level panel whose activity removes its own object carries the activity on its root.
TEST(Catalogue, EachTopLevelPanelCarriesItsActivityOnItsRoot) {
    struct Row {
        int lesson;
        const char* design_name;
    };
    for (const Row& row : {Row{game::lesson::ScratchColouring, "ColoringGameManager"}}) {
        SCOPED_TRACE(row.design_name);
        test::TestWorld w;
        const engine::Prefab* panel = game::activities().panel(row.lesson);
        ASSERT_NE(panel, nullptr);
        GameObject* root = w->instantiate(*panel, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(root->get_component<engine::Canvas>(), nullptr) << "drawn on a canvas of its own";
        auto* activity = root->get_component<game::Activity>();
        ASSERT_NE(activity, nullptr);
        EXPECT_STREQ(activity->design_name(), row.design_name);
    }
}

TEST(Catalogue, TheCanteenErrandBuildsTheMealHidden) {
    test::TestWorld w;
    const game::ErrandEntry* canteen = game::activities().errand(game::task::Canteen);
    ASSERT_TRUE(canteen && canteen->panel);
    const game::ErrandPanel* meal = &canteen->panel;
    GameObject* canvas = w->create("Canvas");
    canvas->add_component<engine::Canvas>();
    GameObject* destination = w->create("Canteen");
    GameObject* food = (*meal)(w.world(), canvas, destination);
    ASSERT_NE(food, nullptr);
    EXPECT_FALSE(food->active_self());
    auto* feed = food->get_component<game::FEEDUP>();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->canteenDestination.get(), destination);
}

TEST(Catalogue, AnIdWithoutAnEntryHasNone) {
    game::Catalogue c;
    c.add_lesson({.id = game::lesson::Addition, .spoken = "Add.", .panel = {"panel", [](GameObject&) {}}});
    EXPECT_NE(c.lesson(game::lesson::Addition), nullptr);
    EXPECT_EQ(c.lesson(game::lesson::Subtraction), nullptr);
    EXPECT_EQ(c.panel(game::lesson::Subtraction), nullptr);
    EXPECT_EQ(c.errand(game::task::Canteen), nullptr);
}

// A lesson registered twice, and an announced one with no sentence.
struct Fault {
    const char* message;
    void (*add)(game::Catalogue&);
};
const Fault faults[] = {
    {"catalogue: lesson 0 is registered twice",
     [](game::Catalogue& c) { c.add_lesson({.id = game::lesson::Addition, .name = "second", .spoken = "Add."}); }},
    {"catalogue: errand 9 is announced but has no sentence",
     [](game::Catalogue& c) { c.add_errand({.id = game::task::Library, .announced = true, .spoken = "Go."}); }},
    {"catalogue: errand 9 has no spoken form",
     [](game::Catalogue& c) { c.add_errand({.id = game::task::Library, .announced = true, .sentence = "Go!"}); }},
};

#ifdef NDEBUG
TEST(Catalogue, AFaultyEntryIsReportedAndTheFirstStays) {
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.message);
        engine::LogCapture log;
        game::Catalogue c;
        c.add_lesson({.id = game::lesson::Addition, .name = "first", .spoken = "Add."});
        fault.add(c);
        EXPECT_TRUE(log.contains(fault.message, engine::LogLevel::Error));
        EXPECT_STREQ(c.lesson(game::lesson::Addition)->name, "first");
    }
}
#else
TEST(CatalogueDeathTest, AFaultyEntryAborts) {
    for (const Fault& fault : faults) {
        game::Catalogue c;
        c.add_lesson({.id = game::lesson::Addition, .name = "first", .spoken = "Add."});
        EXPECT_DEATH(fault.add(c), fault.message);
    }
}
#endif

}  // namespace
