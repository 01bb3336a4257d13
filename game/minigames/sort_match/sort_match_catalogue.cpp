/*
 * Adds five drag lessons to the catalogue, each with its texts, its autopilot and the panel it is
 * played on. Four entries build a panel of their own, while the animal letters name another lesson
 * whose panel they use.
 */
#include "game/minigames/sort_match/sort_match_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/sort_match/sort_match_panels.h"

namespace game {

// The letters' panel plays two lessons: mAINgAME reads "ABCD" as it is made, 1 for the similar
// characters, 0 for the animals and their first letters.
void register_sort_match(Catalogue& catalogue) {
    // This entry owns the letters panel that AnimalLetters plays on as well; abcd is what sets the
    // two apart. The fields are designated initialisers, which C++ requires in the order the
    // struct declares them, so a new one must go in its proper place.
    catalogue.add_lesson({.id = lesson::SimilarCharacters,
                          .name = "similar characters",
                          .announced = true,
                          .sentence = "Drag the Similar Characters",
                          .spoken = "Drag each letter to the one that is the same.",
                          .abcd = 1,
                          .panel = make_letters_panel(),
                          .autopilot = "drag"});
    // No abcd is given here or in the next two entries: the numbers, professions and shapes games
    // each have a single set of pictures and pieces, so there is no mode to choose.
    catalogue.add_lesson({.id = lesson::SimilarNumbers,
                          .name = "similar numbers",
                          .announced = true,
                          .sentence = "Drag the Similar Numbers",
                          .spoken = "Drag each number to the one that is the same.",
                          .panel = make_numbers_panel(),
                          .autopilot = "drag"});
    catalogue.add_lesson({.id = lesson::ToolsByProfession,
                          .name = "tools by profession",
                          .announced = true,
                          .sentence = "Drag the Similar Tools By Profession",
                          .spoken = "Drag each tool to the person who uses it.",
                          .panel = make_professions_panel(),
                          .autopilot = "drag"});
    catalogue.add_lesson({.id = lesson::ShapesByColour,
                          .name = "shapes by colour",
                          .announced = true,
                          .sentence = "Drag the Similar Shapes By Color",
                          .spoken = "Drag each shape to the one with the same colour.",
                          .panel = make_shapes_panel(),
                          .autopilot = "drag"});
    // There is no panel here: plays_on points to SimilarCharacters, so its id and this one must
    // stay in step. With abcd 0 the letters are matched to Animals instead of SmallAlphabet.
    catalogue.add_lesson({.id = lesson::AnimalLetters,
                          .name = "animals and first letters",
                          .announced = true,
                          .sentence = "Match The Animal With The First Letter Of Their Name",
                          .spoken = "Drag each animal to the first letter of its name.",
                          .plays_on = lesson::SimilarCharacters,
                          .abcd = 0,
                          .autopilot = "drag"});
}

}  // namespace game
