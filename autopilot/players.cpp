#include "autopilot/players.h"

#include <memory>

#include "autopilot/autopilot.h"
#include "autopilot/character_choice.h"
#include "autopilot/drag_player.h"
#include "autopilot/freeze_player.h"
#include "autopilot/gate_player.h"
#include "autopilot/level_choice.h"
#include "autopilot/lock_player.h"
#include "autopilot/memory_player.h"
#include "autopilot/pop_player.h"
#include "autopilot/popups.h"
#include "autopilot/quiz_player.h"
#include "autopilot/race_player.h"
#include "autopilot/road_buttons.h"
#include "autopilot/scratch_player.h"
#include "autopilot/school_walk.h"

namespace autopilot {

// First that applies wins: a full-screen ad covers everything, the parental gate every screen and
// popup, a classroom game or a popup covers the school, so they go before the walk (a drag game
// gives way while a popup hides its pieces).
// The screens of the road around the day do not overlap one another.
void add_default_players(Autopilot& autopilot) {
    autopilot.add(std::make_unique<AdCloser>());
    autopilot.add(std::make_unique<GatePlayer>());
    autopilot.add(std::make_unique<QuizPlayer>());
    autopilot.add(std::make_unique<DragPlayer>());
    autopilot.add(make_popup_buttons());
    autopilot.add(std::make_unique<ScratchPlayer>());
    autopilot.add(std::make_unique<PopPlayer>());
    autopilot.add(std::make_unique<LockPlayer>());
    autopilot.add(std::make_unique<MemoryPlayer>());
    autopilot.add(std::make_unique<ConsentPlayer>());
    autopilot.add(std::make_unique<MenuPlayer>());
    autopilot.add(std::make_unique<CharacterChoice>());
    autopilot.add(std::make_unique<LevelChoice>());
    autopilot.add(std::make_unique<LevelCompletePlayer>());
    autopilot.add(std::make_unique<RacePlayer>());
    autopilot.add(std::make_unique<FreezePlayer>());
    autopilot.add(std::make_unique<SchoolWalk>());
}

}  // namespace autopilot
