#pragma once
// The shapes game: coloured shapes (Shapes) onto their outlines (SHAPES_STOCKS). Hands back 0.5 s
// after the second panel is complete.
#include <vector>

#include "engine/core/prefab.h"
#include "game/minigames/sort_match/sort_match_game.h"

namespace game {

class ShapEScript : public SortMatchGame {
public:
    ShapEScript() : SortMatchGame("ShapEScript", {0.5, "stopped", "play again", true}) {}

    std::vector<engine::Prefab> SHAPES_STOCKS;
    std::vector<engine::Prefab> Shapes;  // index-aligned with SHAPES_STOCKS

protected:
    const std::vector<engine::Prefab>& pictures() const override { return SHAPES_STOCKS; }
    const std::vector<engine::Prefab>& pieces() const override { return Shapes; }
    int draw_bound() const override { return static_cast<int>(Shapes.size()); }
};

}  // namespace game
