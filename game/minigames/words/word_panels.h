#pragma once
// The word-arranging panel (lesson 3): the board with MANAGER on it and its eight exercise panels,
// one short sentence each with a picture. The slots stand in the sentence's order, each showing its
// word faintly as a trace; the word pieces below them are shuffled. A frame of 2D colliders around
// the board sends back a word dragged off it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/prefab.h"

namespace game {

struct WordSentence {
    const char* text;     // words separated by single spaces, no word twice
    const char* picture;  // a named sprite
};

// The sentences of the eight exercise panels, in panel order.
const std::array<WordSentence, 8>& word_sentences();
std::vector<std::string> words_of(const WordSentence& sentence);

// Canvas units; every piece is at least 88 across at 1280x720.
inline constexpr float kWordHeight = 100.0f;
float word_width(const std::string& word);

engine::Prefab make_word_arranging_panel();

}  // namespace game
