#pragma once
// The numbers game: number pieces (NUMBERobject) onto the slots' numbers (NUMBERS). Hands back 1.5 s
// after the second panel is complete.
#include <vector>

#include "engine/core/prefab.h"
#include "game/minigames/sort_match/sort_match_game.h"

namespace game {

class NumberScript : public SortMatchGame {
public:
    NumberScript() : SortMatchGame("NumberScript", {1.5, "stopped", "play again", true}) {}

    std::vector<engine::Prefab> NUMBERS;
    std::vector<engine::Prefab> NUMBERobject;  // index-aligned with NUMBERS

protected:
    const std::vector<engine::Prefab>& pictures() const override { return NUMBERS; }
    const std::vector<engine::Prefab>& pieces() const override { return NUMBERobject; }
    int draw_bound() const override { return static_cast<int>(NUMBERS.size()); }
};

}  // namespace game
