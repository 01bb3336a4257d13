#pragma once
// The letters game, in two modes on one panel: the pieces are capital letters (Alphabet); the slots
// show small letters (SmallAlphabet, lesson 4) or animals whose names begin with the letter (Animals,
// lesson 9). The mode is the preference "ABCD" read when the game is created: 0 gives the animals.
// Hands back 2 s after the second panel is complete (0.5 s, then 1.5 s).
#include <vector>

#include "engine/core/prefab.h"
#include "game/minigames/sort_match/sort_match_game.h"

namespace game {

class mAINgAME : public SortMatchGame {
public:
    mAINgAME() : SortMatchGame("mAINgAME", {2.0, "stoppedcheck", "play againcheck", false}) {}

    std::vector<engine::Prefab> Alphabet;
    std::vector<engine::Prefab> Animals;        // index-aligned with Alphabet
    std::vector<engine::Prefab> SmallAlphabet;  // index-aligned with Alphabet
    bool check = false;                         // animals mode

    void awake() override;

protected:
    const std::vector<engine::Prefab>& pictures() const override { return check ? Animals : SmallAlphabet; }
    const std::vector<engine::Prefab>& pieces() const override { return Alphabet; }
    int draw_bound() const override { return static_cast<int>(Alphabet.size()); }
};

}  // namespace game
