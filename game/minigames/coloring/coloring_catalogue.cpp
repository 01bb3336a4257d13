/*
 * Adds the scratch colouring lesson to the given catalogue, paired with its panel prefab.
 */
#include "game/minigames/coloring/coloring_catalogue.h"

#include "game/minigames/coloring/coloring_panels.h"
#include "game/school/level_scripts.h"

namespace game {

void register_coloring(Catalogue& catalogue) { catalogue.add_lesson(lesson::ScratchColouring, make_coloring_panel()); }

}  // namespace game
