#pragma once
// The children the player can be, in selection order; the menu's carousel builds from this table
// too. Each walks (capsule body, head, hat in its own bright colours) and has a seated twin used in
// class. The walking one is tagged "Player" and
// carries the third-person controller; its last child is the guidance arrow (Arrow + NavMeshAgent),
// which stays with the anchor child "ArrowAnchor" over the head.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {
class Joystick;
}

namespace game::school_scene {

enum class Hat { Cap, Bow, Crown, Beanie, Flower };

struct CharacterLook {
    const char* name;
    glm::vec4 shirt;
    glm::vec4 trousers;
    glm::vec4 skin;
    glm::vec4 hair;
    glm::vec4 hat_colour;
    Hat hat;
};

std::span<const CharacterLook> character_looks();

// The model only (no physics or control), standing or seated, under `parent`.
engine::GameObject* build_character_model(engine::World& world, engine::GameObject* parent, const CharacterLook& look,
                                          bool seated);

struct Characters {
    std::vector<engine::Ref<engine::GameObject>> walking;
    std::vector<engine::Ref<engine::GameObject>> sitting;
};

// All inactive; walkers stand at `spawn` facing `yaw`, steered by `joystick` relative to `camera`.
Characters build_characters(engine::World& world, glm::vec3 spawn, float yaw, engine::Joystick* joystick,
                            engine::GameObject* camera);

}  // namespace game::school_scene
