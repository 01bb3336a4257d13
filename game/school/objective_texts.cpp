/*
 * Looks the objective bar's text up by id in two fixed tables, where an entry's position is its id
 * and an empty entry means nothing is announced. The views returned point at string literals, so
 * callers may keep them.
 */
#include "game/school/objective_texts.h"

#include <array>

namespace game {

std::optional<std::string_view> errand_sentence(int task) {
    // The empty entry holds place 4, so that the stadium race stays at 5 and the bus at 10.
    static constexpr std::array<std::string_view, 11> sentences{
        "Goto The Class A And Take Class",
        "Goto The Class B And Take Class",
        "Goto The School Canteen And Eat Some Food",
        "Goto The Green Area And Play With Your Friends... Freeze Them When Nearby",
        "",
        "Goto The School Stadium And Participate In The Race",
        "Goto The School Auditorium And Give Some Time",
        "Go Out Side Spend Some Time",
        "Goto The School Stadium And Play With The Ball",
        "Go to Library!",
        "Go back to the bus!",
    };
    // The order matters: both range tests stop an id such as -1 or 11 before the subscript is
    // evaluated.
    if (task < 0 || task >= static_cast<int>(sentences.size()) || sentences[static_cast<std::size_t>(task)].empty())
        return std::nullopt;
    return sentences[static_cast<std::size_t>(task)];
}

std::optional<std::string_view> lesson_sentence(int lesson) {
    static constexpr std::array<std::string_view, 15> sentences{
        "", "", "",
        "Arranged The Words",
        "Drag the Similar Characters",
        "Drag the Similar Numbers",
        "Drag the Similar Tools By Profession",
        "Drag the Similar Shapes By Color",
        "",
        "Match The Animal With The First Letter Of Their Name",
        "Color the drawing by scratching it.",
        "Match the Cards.",
        "Pop same color balloons as the one in top left corner.",
        "Tap on the same shapes as the one in top left corner.",
        "Enter the correct comibination lock by rotating lock.",
    };
    // Lesson 3 passes all three tests, 8 stops at the empty entry and 15 at the upper bound.
    if (lesson < 0 || lesson >= static_cast<int>(sentences.size()) ||
        sentences[static_cast<std::size_t>(lesson)].empty())
        return std::nullopt;
    return sentences[static_cast<std::size_t>(lesson)];
}

}  // namespace game
