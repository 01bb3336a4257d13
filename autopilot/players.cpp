#include "autopilot/players.h"

#include <memory>

#include "autopilot/autopilot.h"
#include "autopilot/panel_buttons.h"
#include "autopilot/quiz_player.h"
#include "autopilot/school_walk.h"

namespace autopilot {

// First that applies wins: a quiz or a popup covers the school, so they go before the walk.
void add_default_players(Autopilot& autopilot) {
    autopilot.add(std::make_unique<QuizPlayer>());
    autopilot.add(std::make_unique<PanelButtons>(std::vector<std::string>{"OK"}));
    autopilot.add(std::make_unique<SchoolWalk>());
}

}  // namespace autopilot
