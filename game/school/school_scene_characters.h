#pragma once
// The children the player can be, as the school scene has them (their looks: character_looks()).
// Each walks (capsule body, head, hat in its own bright colours) and has a seated twin used in
// class. The walking one is tagged "Player" and carries the third-person controller and the
// ChildGait that swings its limbs; its last child is the guidance arrow (Arrow + NavMeshAgent),
// which stays with the anchor child "ArrowAnchor" over the head.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {
class Joystick;
}

namespace game::school_scene {

struct Characters {
    std::vector<engine::Ref<engine::GameObject>> walking;
    std::vector<engine::Ref<engine::GameObject>> sitting;
};

// All inactive; walkers stand at `spawn` facing `yaw`, steered by `joystick` relative to `camera`.
Characters build_characters(engine::World& world, glm::vec3 spawn, float yaw, engine::Joystick* joystick,
                            engine::GameObject* camera);

}  // namespace game::school_scene
