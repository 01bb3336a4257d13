/*
 * Plays timed trips to the background against two clocks: game time begins a trip, unscaled time
 * ends it. The constructor sorts the spans once, and step then walks them with an index that only
 * moves forward.
 */
#include "app/background_script.h"

#include <algorithm>
#include <string>

#include "engine/ads/app_state_notifier.h"
#include "engine/core/log.h"

namespace app {

BackgroundScript::BackgroundScript(std::vector<BackgroundSpan> spans) : spans_(std::move(spans)) {
    std::stable_sort(spans_.begin(), spans_.end(),
                     [](const BackgroundSpan& a, const BackgroundSpan& b) { return a.at < b.at; });
}

void BackgroundScript::step(engine::World& world) {
    constexpr double epsilon = 1e-9;
    const engine::Time& t = world.time();
    if (in_background_ && t.real_time + epsilon >= back_at_) {
        in_background_ = false;
        engine::log_info("app: back in the foreground");
        world.service<engine::AppStateNotifier>().notify(engine::AppState::Foreground);
    }
    // Tested after the return above, so an overdue span begins in the same step, with Foreground
    // notified before Background.
    if (!in_background_ && next_ < spans_.size() && t.time + epsilon >= spans_[next_].at) {
        in_background_ = true;
        back_at_ = t.real_time + spans_[next_].duration;
        ++next_;
        engine::log_info("app: in the background at game time " + std::to_string(t.time));
        world.service<engine::AppStateNotifier>().notify(engine::AppState::Background);
    }
}

}  // namespace app
