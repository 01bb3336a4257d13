#include "autopilot/players.h"

#include <memory>
#include <utility>

#include "autopilot/autopilot.h"
#include "autopilot/character_choice.h"
#include "autopilot/drag_player.h"
#include "autopilot/freeze_player.h"
#include "autopilot/gate_player.h"
#include "autopilot/level_choice.h"
#include "autopilot/lock_player.h"
#include "autopilot/memory_player.h"
#include "autopilot/novice_walk.h"
#include "autopilot/pop_player.h"
#include "autopilot/popups.h"
#include "autopilot/quiz_player.h"
#include "autopilot/race_player.h"
#include "autopilot/road_buttons.h"
#include "autopilot/school_walk.h"
#include "autopilot/scratch_player.h"
#include "autopilot/tap_walk.h"

namespace autopilot {

namespace {

// First that applies wins: a full-screen ad covers everything, the parental gate every screen and
// popup, a classroom game or a popup covers the school, so they go before the walk (a drag game
// gives way while a popup hides its pieces).
// The screens of the road around the day do not overlap one another.
std::vector<std::unique_ptr<Player>> default_players() {
    std::vector<std::unique_ptr<Player>> players;
    players.push_back(std::make_unique<AdCloser>());
    players.push_back(std::make_unique<GatePlayer>());
    players.push_back(std::make_unique<QuizPlayer>());
    players.push_back(std::make_unique<DragPlayer>());
    players.push_back(make_popup_buttons());
    players.push_back(std::make_unique<ScratchPlayer>());
    players.push_back(std::make_unique<PopPlayer>());
    players.push_back(std::make_unique<LockPlayer>());
    players.push_back(std::make_unique<MemoryPlayer>());
    players.push_back(std::make_unique<ConsentPlayer>());
    players.push_back(std::make_unique<MenuPlayer>());
    players.push_back(std::make_unique<CharacterChoice>());
    players.push_back(std::make_unique<LevelChoice>());
    players.push_back(std::make_unique<LevelCompletePlayer>());
    players.push_back(std::make_unique<RacePlayer>());
    players.push_back(std::make_unique<FreezePlayer>());
    players.push_back(std::make_unique<SchoolWalk>());
    return players;
}

}  // namespace

void add_default_players(Autopilot& autopilot) {
    for (auto& player : default_players()) autopilot.add(std::move(player));
}

std::vector<std::string> player_names() {
    std::vector<std::string> names;
    for (const auto& player : default_players()) names.emplace_back(player->name());
    return names;
}

std::optional<Walker> walker_named(std::string_view name) {
    if (name == "default") return Walker::Default;
    if (name == "novice") return Walker::Novice;
    if (name == "tapper") return Walker::Tapper;
    return std::nullopt;
}


void use_walker(Autopilot& autopilot, Walker walker) {
    std::unique_ptr<Player> walk;
    switch (walker) {
        case Walker::Default: walk = std::make_unique<SchoolWalk>(); break;
        case Walker::Novice: walk = std::make_unique<NoviceWalk>(); break;
        case Walker::Tapper: walk = std::make_unique<TapWalk>(); break;
    }
    // Whichever walker is in the walk's place now.
    for (const char* name : {"walk", "novice", "tapper"})
        if (autopilot.replace(name, std::move(walk))) return;
}

}  // namespace autopilot
