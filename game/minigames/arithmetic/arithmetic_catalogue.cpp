#include "game/minigames/arithmetic/arithmetic_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/arithmetic/arithmetic_panels.h"

namespace game {

void register_arithmetic(Catalogue& catalogue) {
    catalogue.add_lesson(lesson::Addition, make_addition_panel());
    catalogue.add_lesson(lesson::Subtraction, make_subtraction_panel());
    catalogue.add_lesson(lesson::Multiplication, make_multiplication_panel());
}

}  // namespace game
