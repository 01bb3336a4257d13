#pragma once
// The screens the autopilot knows how to play.
namespace autopilot {

class Autopilot;

void add_default_players(Autopilot& autopilot);

}  // namespace autopilot
