// The catalogue of activities: what each folder registers builds its panel, and one list holds them.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/activity/activity.h"
#include "game/activity/activity_list.h"
#include "game/core/day_ids.h"
#include "game/outdoor/feedup.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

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
        const engine::Prefab* panel = game::activities().lesson(row.lesson);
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
        const engine::Prefab* panel = game::activities().lesson(row.lesson);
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
    const game::Catalogue::ErrandPanel* meal = game::activities().errand(game::task::Canteen);
    ASSERT_NE(meal, nullptr);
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
    c.add_lesson(game::lesson::Addition, {"panel", [](GameObject&) {}});
    EXPECT_NE(c.lesson(game::lesson::Addition), nullptr);
    EXPECT_EQ(c.lesson(game::lesson::Subtraction), nullptr);
    EXPECT_EQ(c.errand(game::task::Canteen), nullptr);
}

#ifdef NDEBUG
TEST(Catalogue, RegisteringALessonTwiceIsReportedAndTheFirstStays) {
    engine::LogCapture log;
    game::Catalogue c;
    c.add_lesson(game::lesson::Addition, {"first", [](GameObject&) {}});
    c.add_lesson(game::lesson::Addition, {"second", [](GameObject&) {}});
    EXPECT_TRUE(log.contains("catalogue: lesson 0 is registered twice", engine::LogLevel::Error));
    EXPECT_EQ(c.lesson(game::lesson::Addition)->name, "first");
}
#else
TEST(CatalogueDeathTest, RegisteringALessonTwiceAborts) {
    game::Catalogue c;
    c.add_lesson(game::lesson::Addition, {"first", [](GameObject&) {}});
    EXPECT_DEATH(c.add_lesson(game::lesson::Addition, {"second", [](GameObject&) {}}), "registered twice");
}
#endif

}  // namespace
