/*
 * Drives an Image's fill from a start to a target by game time: fill_to sets up the motion, update
 * advances it, and apply turns elapsed time into a fill and ends it.
 */
#include "game/menu/fill_over_time.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace game {

void FillOverTime::fill_to(float target, double over) {
    auto* image = game_object().get_component<engine::Image>();
    if (!image) return;
    // Starting from the current fill lets a new motion replace a running one without a jump.
    from_ = image->fill_amount();
    to_ = std::clamp(target, 0.0f, 1.0f);
    begun_ = world().time().time;
    span_ = over;
    moving_ = true;
    apply(0.0);
}

void FillOverTime::on_enable() {
    if (seconds <= 0.0f) return;
    // Reset first, since fill_to starts from the fill it finds.
    if (auto* image = game_object().get_component<engine::Image>()) image->set_fill_amount(0.0f);
    fill_to(1.0f, seconds);
}

void FillOverTime::update() {
    // Adding this frame's delta gives the fill for the frame's end.
    if (moving_) apply(world().time().time - begun_ + world().time().delta);
}

void FillOverTime::apply(double elapsed) {
    auto* image = game_object().get_component<engine::Image>();
    if (!image) return;
    // A wait ends within a hair of its length (the scheduler's own tolerance), so does the motion.
    constexpr double kEnd = 1e-6;
    double k = span_ > 0.0 ? std::clamp(elapsed / span_, 0.0, 1.0) : 1.0;
    if (k >= 1.0 - kEnd) {
        k = 1.0;
        moving_ = false;
    }
    // The end uses to_ itself, so rounding cannot leave the bar short.
    image->set_fill_amount(k >= 1.0 ? to_ : from_ + static_cast<float>(k) * (to_ - from_));
}

FillOverTime& fill_over_time(engine::Image& bar) {
    engine::GameObject& object = bar.game_object();
    if (auto* existing = object.get_component<FillOverTime>()) return *existing;
    return *object.add_component<FillOverTime>();
}

}  // namespace game
