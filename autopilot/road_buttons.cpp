/*
 * Takes a "Menu" button as its own only while "Level Complete" shows.
 */
#include "autopilot/road_buttons.h"

#include "engine/ui/screen_tree.h"

namespace autopilot {

bool LevelCompletePlayer::applies(Context& c) {
    return c.screen.shows_text("Level Complete") && PanelButtons::applies(c);
}

}  // namespace autopilot
