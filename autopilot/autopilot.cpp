#include "autopilot/autopilot.h"

#include "autopilot/players.h"
#include "engine/ads/app_state_notifier.h"
#include "engine/ui/screen_tree.h"

namespace autopilot {

Autopilot::Autopilot(engine::World& world) : world_(world), hand_(world) {
    add_default_players(*this);
    // Acts after the frame's steps, so the input it feeds is sampled at the start of the next frame.
    hook_ = world_.add_phase_hook(engine::FramePhase::Animation, [this] { step(); });
}

Autopilot::~Autopilot() { world_.remove_phase_hook(hook_); }

bool Autopilot::replace(std::string_view name, std::unique_ptr<Player>&& player) {
    for (auto& p : players_)
        if (p->name() == name) {
            if (current_ == p.get()) current_ = nullptr;  // not stopped: the hand is the caller's
            p = std::move(player);
            return true;
        }
    return false;
}

void Autopilot::step() {
    // Nobody touches an app that is away (minimised, hidden): the child waits for it to come back.
    if (const auto* app = world_.find_service<engine::AppStateNotifier>(); app && app->away()) return;
    Context context{world_, world_.service<engine::ScreenTree>(), random_, hand_, wishes_,
                    world_.time().unscaled_delta};
    Player* chosen = nullptr;
    for (auto& p : players_)
        if (p->applies(context)) {
            chosen = p.get();
            break;
        }
    if (current_ && current_ != chosen) current_->stop(context);
    current_ = chosen;
    if (chosen) chosen->act(context);
}

}  // namespace autopilot
