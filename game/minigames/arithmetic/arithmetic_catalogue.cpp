/*
 * Adds the three arithmetic lessons to the catalogue, each entry pairing a lesson id with its
 * spoken prompt and its panel. The entries share one name and one autopilot value, so only the id,
 * the sentence and the panel tell them apart.
 */
#include "game/minigames/arithmetic/arithmetic_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/arithmetic/arithmetic_panels.h"

namespace game {

// The quizzes start without a sentence on the objective bar: the sum on the board says it all.
void register_arithmetic(Catalogue& catalogue) {
    // Id, sentence and panel have to change together: the panel brings the quiz component, and
    // with it the operation and the range of the wrong options.
    catalogue.add_lesson({.id = lesson::Addition,
                          .name = "arithmetic quiz",
                          .announced = false,
                          .spoken = "Let's add. Tap the right answer.",
                          .panel = make_addition_panel(),
                          .autopilot = "quiz"});
    catalogue.add_lesson({.id = lesson::Subtraction,
                          .name = "arithmetic quiz",
                          .announced = false,
                          .spoken = "Let's take away. Tap the right answer.",
                          .panel = make_subtraction_panel(),
                          .autopilot = "quiz"});
    catalogue.add_lesson({.id = lesson::Multiplication,
                          .name = "arithmetic quiz",
                          .announced = false,
                          .spoken = "Let's count in groups. Tap the right answer.",
                          .panel = make_multiplication_panel(),
                          .autopilot = "quiz"});
}

}  // namespace game
