/*
 * Keeps the errands and lessons of the twenty levels in one constant table and hands out views of
 * a level's row. The table is built on the first lookup and lives until the program ends, so the
 * spans stay valid after the call.
 */
#include "game/school/level_scripts.h"

#include <array>
#include <vector>

namespace game {
namespace {

struct Script {
    std::vector<int> tasks;
    std::vector<int> lessons;
};

// Row 0 is level 1. A row needs as many lessons as it has tasks 0, 1 and 9: level 6 visits 1, 9
// and 1 and lists lessons 5, 12 and 6.
const std::array<Script, kLevelCount>& scripts() {
    static const std::array<Script, kLevelCount> table{{
        {{0}, {0}},
        {{1, 7, 9, 10}, {1, 10}},
        {{9, 2, 1}, {2, 3}},
        {{1, 8, 0}, {12, 3}},
        {{0, 3, 1}, {11, 4}},
        {{1, 2, 9, 8, 1, 10}, {5, 12, 6}},
        {{9, 0, 9}, {7, 13, 9}},
        {{9, 0, 9}, {0, 14, 1}},
        {{1, 2, 9, 8, 1}, {2, 10, 3}},
        {{0, 7, 9, 6, 1, 3, 9}, {4, 11, 5, 6}},
        {{9, 7, 1, 6, 0, 3, 1}, {12, 7, 9, 13}},
        {{0, 7, 1, 6, 9, 3, 1}, {0, 1, 14, 2}},
        {{9, 5, 0, 7, 1, 8, 9, 10}, {3, 10, 4, 5}},
        {{9, 5, 0, 7, 1, 8, 0}, {11, 6, 7, 12}},
        {{1, 5, 9, 7, 1, 8, 9}, {9, 0, 13, 1}},
        {{0, 7, 1, 2, 0, 8, 1, 6, 9, 3, 1}, {2, 14, 3, 4, 10, 5}},
        {{9, 7, 1, 2, 0, 8, 9, 6, 0, 3, 1, 10}, {6, 11, 7, 9, 12, 0}},
        {{0, 7, 9, 2, 1, 8, 0, 6, 0, 3, 1}, {1, 13, 2, 3, 14, 4}},
        {{1, 6, 0, 2, 1, 5, 9, 7, 1, 8, 0, 2, 1, 3, 9, 10}, {5, 10, 6, 7, 11, 9, 0, 12}},
        {{1, 6, 0, 2, 1, 5, 0, 7, 1, 8, 0, 2, 1, 3, 0, 10}, {1, 2, 13, 3, 4, 14, 5, 6}},
    }};
    return table;
}

}  // namespace

LevelScript level_script(int level) {
    if (level < 1 || level > kLevelCount) return {};
    const Script& s = scripts()[static_cast<std::size_t>(level - 1)];
    return {s.tasks, s.lessons};
}

}  // namespace game
