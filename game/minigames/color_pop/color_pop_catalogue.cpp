#include "game/minigames/color_pop/color_pop_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/color_pop/color_pop_panels.h"

namespace game {

void register_color_pop(Catalogue& catalogue) {
    catalogue.add_lesson(lesson::BalloonPop, make_balloon_pop_panel());
    catalogue.add_lesson(lesson::ShapeTap, make_shape_tap_panel());
}

}  // namespace game
