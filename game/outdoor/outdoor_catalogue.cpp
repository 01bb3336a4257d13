#include "game/outdoor/outdoor_catalogue.h"

#include "game/core/day_ids.h"
#include "game/outdoor/food_panel.h"

namespace game {

void register_outdoor(Catalogue& catalogue) { catalogue.add_errand(task::Canteen, build_food_panel); }

}  // namespace game
