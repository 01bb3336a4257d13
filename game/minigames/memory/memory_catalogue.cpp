/*
 * Enters the memory game in the catalogue as a single lesson with its texts and placement. The
 * panel given here is only a recipe: its objects are created when the prefab's function runs.
 */
#include "game/minigames/memory/memory_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/memory/memory_panels.h"

namespace game {

void register_memory(Catalogue& catalogue) {
    catalogue.add_lesson({.id = lesson::MemoryCards,
                          .name = "memory cards",
                          .announced = true,
                          .sentence = "Match the Cards.",
                          .spoken = "Turn the cards over and find the pairs that match.",
                          .placement = Placement::Top,
                          .panel = make_memory_cards_panel(),
                          .autopilot = "memory"});
}

}  // namespace game
