/*
 * Adds two lessons to the catalogue, each entry joining its id and texts to the prefab of its
 * panel. Both panels run on the same ColorPopManager and differ in the pictures, lanes and
 * settings their prefabs give it.
 */
#include "game/minigames/color_pop/color_pop_catalogue.h"

#include "game/core/day_ids.h"
#include "game/minigames/color_pop/color_pop_panels.h"

namespace game {

// Both panels bring a canvas of their own, so the classroom leaves them at the top.
void register_color_pop(Catalogue& catalogue) {
    // No game object is made here: the prefab carries a build function, which runs when the panel
    // is instantiated.
    catalogue.add_lesson({.id = lesson::BalloonPop,
                          .name = "balloon pop",
                          .announced = true,
                          .sentence = "Pop same color balloons as the one in top left corner.",
                          .spoken = "Pop the balloons that are the same colour as the one in the corner.",
                          .placement = Placement::Top,
                          .panel = make_balloon_pop_panel(),
                          .autopilot = "pop"});
    // The panel brings its own sort order and backdrop, as the balloon one does.
    catalogue.add_lesson({.id = lesson::ShapeTap,
                          .name = "shape tap",
                          .announced = true,
                          .sentence = "Tap on the same shapes as the one in top left corner.",
                          .spoken = "Tap the shapes that are the same as the one in the corner.",
                          .placement = Placement::Top,
                          .panel = make_shape_tap_panel(),
                          .autopilot = "pop"});
}

}  // namespace game
