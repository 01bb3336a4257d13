#pragma once
// The twenty school days: for each level, the errands (task ids) and the classroom mini-games
// (lesson ids), first out first. Every task 0, 1 or 9 of a level consumes the next lesson.
#include <span>

#include "game/core/day_ids.h"

namespace game {

struct LevelScript {
    std::span<const int> tasks;
    std::span<const int> lessons;
};

// Levels 1 to 20; any other number gives empty queues.
LevelScript level_script(int level);

}  // namespace game
