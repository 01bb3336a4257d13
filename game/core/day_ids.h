#pragma once
// The ids a school day is made of: the errands (task ids), the classroom lessons (lesson ids) and
// the number of levels. The school's level scripts queue them; the activity catalogue describes
// each one (game/activity/catalogue.h).

namespace game {

// Task ids: the errands, each indexing its destination POS_towdMove[task].
namespace task {
inline constexpr int ClassA = 0, ClassB = 1, Canteen = 2, FreezeTag = 3, BallSecondObject = 4, Race = 5, Auditorium = 6,
                     Outside = 7, BallGame = 8, Library = 9, Bus = 10;
inline constexpr int Count = 11;
}  // namespace task

// Lesson ids: the classroom mini-games, each naming its panel in the activity catalogue. Which
// arithmetic operation sits at 0 to 2 is the catalogue's choice; 8 is used by no level.
namespace lesson {
inline constexpr int Addition = 0, Subtraction = 1, Multiplication = 2, WordArranging = 3, SimilarCharacters = 4,
                     SimilarNumbers = 5, ToolsByProfession = 6, ShapesByColour = 7, Unused = 8, AnimalLetters = 9,
                     ScratchColouring = 10, MemoryCards = 11, BalloonPop = 12, ShapeTap = 13, CombinationLock = 14;
inline constexpr int Count = 15;
}  // namespace lesson

inline constexpr int kLevelCount = 20;
inline constexpr int kLessonCount = lesson::Count;

}  // namespace game
