/*
 * Checks the lists of tasks and lessons that make up each school day. Every level's lists are held
 * to their ranges and to each other, then a few days are compared with known values, and a level
 * number outside 1 to 20 must give empty lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/school/level_scripts.h"

namespace {

std::vector<int> v(std::span<const int> s) { return {s.begin(), s.end()}; }

TEST(LevelScripts, EveryClassOrLibraryVisitHasItsLesson) {
    for (int level = 1; level <= game::kLevelCount; ++level) {
        const auto script = game::level_script(level);
        // Tasks 0, 1 and 9 use up one lesson per visit, so level 20 with its eight lessons must
        // have eight of these among its 16 tasks.
        const auto visits = std::count_if(script.tasks.begin(), script.tasks.end(),
                                          [](int t) { return t == 0 || t == 1 || t == 9; });
        EXPECT_EQ(static_cast<std::size_t>(visits), script.lessons.size()) << "level " << level;
        for (int t : script.tasks) EXPECT_TRUE(t >= 0 && t < game::task::Count && t != 4) << "level " << level;
        for (int l : script.lessons) EXPECT_TRUE(l >= 0 && l < game::kLessonCount && l != 8) << "level " << level;
    }
}

TEST(LevelScripts, KnownDays) {
    EXPECT_EQ(v(game::level_script(1).tasks), std::vector<int>{0});
    EXPECT_EQ(v(game::level_script(1).lessons), std::vector<int>{0});
    EXPECT_EQ(game::level_script(20).tasks.size(), 16u);
    EXPECT_EQ(v(game::level_script(20).lessons), (std::vector<int>{1, 2, 13, 3, 4, 14, 5, 6}));
    // Levels 7 and 8 share their errands but not their lessons.
    EXPECT_EQ(v(game::level_script(7).tasks), v(game::level_script(8).tasks));
    EXPECT_NE(v(game::level_script(7).lessons), v(game::level_script(8).lessons));
    for (int outside : {0, -1, 21}) {
        EXPECT_TRUE(game::level_script(outside).tasks.empty());
        EXPECT_TRUE(game::level_script(outside).lessons.empty());
    }
}

}  // namespace
