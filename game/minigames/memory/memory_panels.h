#pragma once
// The memory cards panel (lesson 11): a canvas of its own (the panels of lessons 10 to 14 stand at
// the top of the scene) holding the board with MatchingGameManager on it, its card layouts and the
// confetti. Each layout lays out three pairs of big cards with an emoji face and its word; the
// cards lie where the layout puts them, and which layout is shown is the game's only chance.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/prefab.h"

namespace game {

struct CardFace {
    const char* picture;  // a named sprite
    const char* words;    // what it shows, as a child says it
};

struct CardLayout {
    const char* name;
    glm::vec2 card_size;                // canvas units
    std::array<glm::vec2, 6> places;    // card centres from the board's centre, y up, in button order
    std::array<int, 6> pairs;           // the pair number of each card, 1 to 3
    std::array<CardFace, 3> faces;      // the faces of pairs 1, 2 and 3
};

const std::vector<CardLayout>& card_layouts();

// Above the classroom's canvas, below the school's HUD (its pause button and panels).
inline constexpr int kMemoryCardsSortOrder = 6;

engine::Prefab make_memory_cards_panel();

}  // namespace game
