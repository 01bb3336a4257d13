#pragma once
// The headless run's scripted trips to the background (--background-at): what the window's focus
// and minimising do in the window run. Game time stands still while the app is away.
#include <vector>

#include "app/options.h"
#include "engine/core/world.h"

namespace app {

class BackgroundScript {
public:
    explicit BackgroundScript(std::vector<BackgroundSpan> spans);

    // Called after every frame: notifies the AppStateNotifier of the background once the game time
    // reaches a span's start, and of the foreground once its duration has passed in unscaled time
    // (a game paused in the background still comes back). Spans run one after another, in order
    // of their start; one that starts while another is on begins when that one ends.
    void step(engine::World& world);
    bool in_background() const { return in_background_; }
    bool finished() const { return next_ >= spans_.size() && !in_background_; }

private:
    std::vector<BackgroundSpan> spans_;
    std::size_t next_ = 0;
    bool in_background_ = false;
    double back_at_ = 0.0;  // unscaled time of the return to the foreground
};

}  // namespace app
