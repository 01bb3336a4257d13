#pragma once
// What the sort-and-match games show, for children of 4 to 8: the letters that begin a well-known
// animal's name, the numbers 1 to 10 with their ten-frames, twelve professions with a tool each, and
// ten shapes, each of its own form and colour. Labels are the words the screen tree gives them;
// a piece and its picture share the tag that matches them.
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "game/minigames/sort_match/shape_sprites.h"

namespace game::sort_match {

struct LetterAnimal {
    char capital;        // 'A'; a letter without a clear animal is left out
    const char* animal;  // "ant": begins with the letter, lower case
    const char* emoji;
};
std::span<const LetterAnimal> letter_animals();

inline constexpr int kLowestNumber = 1, kHighestNumber = 10;

struct ProfessionTool {
    const char* profession;  // "cook"
    const char* person;      // an emoji sequence joined with zero-width joiners
    const char* tool;        // "pan"
    const char* tool_emoji;
};
std::span<const ProfessionTool> profession_tools();

struct ColouredShape {
    ShapeForm form;
    const char* shape;   // "circle"
    const char* colour;  // "red"
    glm::vec4 rgba;
    std::string label() const { return std::string(colour) + " " + shape; }  // "red circle"
};
std::span<const ColouredShape> coloured_shapes();

}  // namespace game::sort_match
