#pragma once
// The screens the autopilot knows how to play.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace autopilot {

class Autopilot;

void add_default_players(Autopilot& autopilot);

// The names of those players (Player::name), in the order they are asked: the game's catalogue
// names the one that plays each lesson and errand.
std::vector<std::string> player_names();

// How the child walks to its errands; everything else is played the same. Default: the stick held
// the way the arrow points. Novice: the stick steered late and unsteadily by the trail and the arrow
// as they show on screen. Tapper: never the stick, only taps on the trail, the marker or the arrow.
enum class Walker { Default, Novice, Tapper };
std::optional<Walker> walker_named(std::string_view name);  // "default", "novice", "tapper"
void use_walker(Autopilot& autopilot, Walker walker);

}  // namespace autopilot
