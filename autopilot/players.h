#pragma once
// The screens the autopilot knows how to play.
#include <string>
#include <vector>

namespace autopilot {

class Autopilot;

void add_default_players(Autopilot& autopilot);

// The names of those players (Player::name), in the order they are asked: the game's catalogue
// names the one that plays each lesson and errand.
std::vector<std::string> player_names();

}  // namespace autopilot
