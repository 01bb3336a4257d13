#pragma once
// The twenty school days: for each level, the errands (task ids) and the classroom mini-games
// (lesson ids), first out first. Every task 0, 1 or 9 of a level consumes the next lesson.
#include <span>

namespace game {

// Task ids: the errands, each indexing its destination POS_towdMove[task].
namespace task {
inline constexpr int ClassA = 0, ClassB = 1, Canteen = 2, FreezeTag = 3, BallSecondObject = 4, Race = 5,
                     Auditorium = 6, Outside = 7, BallGame = 8, Library = 9, Bus = 10;
inline constexpr int Count = 11;
}  // namespace task

inline constexpr int kLevelCount = 20;
inline constexpr int kLessonCount = 15;

struct LevelScript {
    std::span<const int> tasks;
    std::span<const int> lessons;
};

// Levels 1 to 20; any other number gives empty queues.
LevelScript level_script(int level);

// The template of a lesson: lesson 9 shares template 4 with lesson 4.
inline constexpr int lesson_template(int lesson) { return lesson == 9 ? 4 : lesson; }

}  // namespace game
