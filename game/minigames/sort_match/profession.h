#pragma once
// The professions game: tools (Profession_Icon) onto the people who use them (Profession_Character).
// Hands back 1.5 s after the second panel is complete.
#include <vector>

#include "engine/core/prefab.h"
#include "game/minigames/sort_match/sort_match_game.h"

namespace game {

class Profession : public SortMatchGame {
public:
    Profession() : SortMatchGame("Profession", {1.5, "stopped", "play again", true}) {}

    std::vector<engine::Prefab> Profession_Character;
    std::vector<engine::Prefab> Profession_Icon;  // index-aligned with Profession_Character

protected:
    const std::vector<engine::Prefab>& pictures() const override { return Profession_Character; }
    const std::vector<engine::Prefab>& pieces() const override { return Profession_Icon; }
    int draw_bound() const override { return static_cast<int>(Profession_Character.size()); }
};

}  // namespace game
