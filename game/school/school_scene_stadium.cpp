#include "game/school/school_scene_stadium.h"

namespace game::school_scene {

void build_race(engine::World&, engine::GameObject*) {}
void build_ball_area(engine::World&, engine::GameObject*) {}

}  // namespace game::school_scene
