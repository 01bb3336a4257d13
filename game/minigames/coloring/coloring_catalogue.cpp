#include "game/minigames/coloring/coloring_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/coloring/coloring_panels.h"

namespace game {

void register_coloring(Catalogue& catalogue) { catalogue.add_lesson(lesson::ScratchColouring, make_coloring_panel()); }

}  // namespace game
