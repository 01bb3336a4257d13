#pragma once
// The classroom's cross (the school day's `cross` image, game/activity/school_day.h): what a refused drop shows, for a
// second, in every drag game. The slot that refused hides it again with a sequence of its own, so a
// slot that goes away with its panel while the cross shows must hide it then.
namespace engine {
class World;
}

namespace game {

inline constexpr double kCrossSeconds = 1.0;

// No school day connected (a panel tested on its own, or before the school's first frame): nothing
// to show.
void show_classroom_cross(engine::World& world, bool shown);

}  // namespace game
