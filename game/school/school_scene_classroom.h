#pragma once
// The classroom's screen side: a canvas under the HUD with POSPANEL, the board-sized panel where the
// mini-game panels appear (the 3D classroom seen by the classroom camera is their backdrop), the
// wrong mark `cross` (hidden), and the canteen's meal panel `food` (hidden).
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"

namespace engine {
class Image;
}

namespace game::school_scene {

inline constexpr int kLessonTemplateCount = 15;

struct Classroom {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;  // POSPANEL
    engine::Image* cross = nullptr;
    engine::GameObject* food = nullptr;
};

Classroom build_classroom(engine::World& world, engine::GameObject* canteen_destination);

// The mini-game panel templates by lesson id; those not built yet are empty.
std::vector<engine::Prefab> lesson_templates();

}  // namespace game::school_scene
