#include "autopilot/autopilot.h"

#include "autopilot/players.h"

namespace autopilot {

Autopilot::Autopilot(engine::World& world) : world_(world) {
    add_default_players(*this);
    // Acts after the frame's steps, so the input it feeds is sampled at the start of the next frame.
    hook_ = world_.add_phase_hook(engine::FramePhase::Animation, [this] { step(); });
}

Autopilot::~Autopilot() { world_.remove_phase_hook(hook_); }

void Autopilot::step() {
    for (auto& p : players_)
        if (p->applies(world_)) {
            current_ = p->name();
            p->act(world_, random_);
            return;
        }
    current_ = "";
}

}  // namespace autopilot
