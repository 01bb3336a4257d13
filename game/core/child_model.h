#pragma once
// The school's children as models: the looks of the children the player can be (in selection
// order: the menu's carousel, the school and the exit scene build from this table) and the model
// every child of the game is drawn as (the player's child, classmates, playmates, runners, fans,
// performers), built of coloured shapes with a pivot per limb for a gait or a clip to swing:
// ChildGait (child_gait.h) poses a walking child's limbs from its speed, and the guidance arrow
// (guidance_arrow.h, Arrow in arrow.h) rides over the player's child.
#include <span>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

enum class Hat { Cap, Bow, Crown, Beanie, Flower };

// The skins and hair colours every child of the school is drawn with.
namespace skin {
inline const glm::vec4 light{1.0f, 0.86f, 0.72f, 1.0f};
inline const glm::vec4 tan{0.87f, 0.66f, 0.48f, 1.0f};
inline const glm::vec4 olive{0.78f, 0.58f, 0.41f, 1.0f};
inline const glm::vec4 brown{0.60f, 0.42f, 0.30f, 1.0f};
inline const glm::vec4 deep{0.50f, 0.35f, 0.25f, 1.0f};
}  // namespace skin
namespace hair {
inline const glm::vec4 black{0.12f, 0.10f, 0.10f, 1.0f};
inline const glm::vec4 dark{0.18f, 0.13f, 0.10f, 1.0f};
inline const glm::vec4 brown{0.45f, 0.28f, 0.14f, 1.0f};
inline const glm::vec4 red{0.79f, 0.34f, 0.14f, 1.0f};
inline const glm::vec4 ginger{0.85f, 0.55f, 0.25f, 1.0f};
inline const glm::vec4 blond{0.97f, 0.83f, 0.45f, 1.0f};
}  // namespace hair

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

// The model only (no physics or control), standing or seated, under `parent`: "Model" with "Body",
// "Head" and a pivot per limb at its shoulder or hip ("ArmLeft", "ArmRight", "LegLeft",
// "LegRight"; left is -x) holding the limb with its hand or shoe. A standing model carries a
// BlobShadow on the ground at the height `parent` stands at now.
engine::GameObject* build_character_model(engine::World& world, engine::GameObject* parent, const CharacterLook& look,
                                          bool seated);

}  // namespace game
