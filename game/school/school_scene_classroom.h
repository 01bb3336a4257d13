#pragma once
// The classroom's screen side: a canvas under the HUD with POSPANEL, the board-sized panel where the
// mini-game panels appear (the 3D classroom seen by the classroom camera is their backdrop), the
// wrong mark `cross` (hidden), and the canteen's meal panel `food` (hidden), built by the activity
// the catalogue names for the canteen errand.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/activity/catalogue.h"

namespace engine {
class Image;
}

namespace game::school_scene {

struct Classroom {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;  // POSPANEL
    engine::Image* cross = nullptr;
    engine::GameObject* food = nullptr;
};

// `food` stays empty when the catalogue has no meal for the canteen.
Classroom build_classroom(engine::World& world, const Catalogue& catalogue, engine::GameObject* canteen_destination);

}  // namespace game::school_scene
