#pragma once
// The classroom's cross (the MainGameMaganer's `cross` image): what a refused drop shows, for a
// second, in every drag game. The slot that refused hides it again with a sequence of its own, so a
// slot that goes away with its panel while the cross shows must hide it then.
namespace game {

inline constexpr double kCrossSeconds = 1.0;

// No school scene (a panel tested on its own): nothing to show.
void show_classroom_cross(bool shown);

}  // namespace game
