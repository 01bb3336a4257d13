#include "autopilot/road_buttons.h"

#include "autopilot/screen_reader.h"

namespace autopilot {

bool LevelCompletePlayer::applies(engine::World& world) {
    return text_shown(world, "Level Complete") && PanelButtons::applies(world);
}

}  // namespace autopilot
