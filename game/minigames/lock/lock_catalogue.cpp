/*
 * Adds lesson 14 to the catalogue as a single entry with its texts, its placement and its panel;
 * no panel object is made here, since the prefab holds a build function that runs later.
 */
#include "game/minigames/lock/lock_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/lock/lock_panel.h"

namespace game {

void register_lock(Catalogue& catalogue) {
    catalogue.add_lesson({.id = lesson::CombinationLock,
                          .name = "combination lock",
                          .announced = true,
                          .sentence = "Enter the correct comibination lock by rotating lock.",
                          .spoken = "Turn the dial to the numbers on the card, then open the safe.",
                          .placement = Placement::Top,
                          .panel = make_combination_lock_panel(),
                          .autopilot = "lock"});
}

}  // namespace game
