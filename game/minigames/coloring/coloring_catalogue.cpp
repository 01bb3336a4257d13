/*
 * Adds the scratch colouring lesson to the catalogue it is given; the panel goes in as a prefab
 * that wraps a build function, so making it here creates none of the panel's objects.
 */
#include "game/minigames/coloring/coloring_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/coloring/coloring_panels.h"

namespace game {

void register_coloring(Catalogue& catalogue) {
    catalogue.add_lesson({.id = lesson::ScratchColouring,
                          .name = "scratch colouring",
                          .announced = true,
                          .sentence = "Color the drawing by scratching it.",
                          .spoken = "Rub the picture with your finger to colour it in.",
                          .placement = Placement::Top,
                          .panel = make_coloring_panel(),
                          .autopilot = "scratch"});
}

}  // namespace game
