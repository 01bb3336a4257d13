#include "game/minigames/sort_match/sort_match_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/sort_match/sort_match_panels.h"

namespace game {

void register_sort_match(Catalogue& catalogue) {
    catalogue.add_lesson(lesson::SimilarCharacters, make_letters_panel());
    catalogue.add_lesson(lesson::SimilarNumbers, make_numbers_panel());
    catalogue.add_lesson(lesson::ToolsByProfession, make_professions_panel());
    catalogue.add_lesson(lesson::ShapesByColour, make_shapes_panel());
}

}  // namespace game
