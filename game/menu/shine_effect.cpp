/*
 * Pulses an object's size and image colour in a smooth loop around the values it had when enabled,
 * and puts those back when disabled.
 */
#include "game/menu/shine_effect.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace game {

void ShineEffect::on_enable() {
    phase_ = 0.0f;
    base_scale_ = transform().local_scale();
    if (auto* image = game_object().get_component<engine::Image>()) base_colour_ = image->colour;
    saved_ = true;
}

void ShineEffect::on_disable() {
    // Without saved values there is nothing to restore.
    if (!saved_) return;
    saved_ = false;
    transform().set_local_scale(base_scale_);
    if (auto* image = game_object().get_component<engine::Image>()) image->colour = base_colour_;
}

void ShineEffect::update() {
    if (period <= 0.0f) return;
    phase_ = std::fmod(phase_ + world().time().delta / period, 1.0f);
    // Runs 0 to 1 and back each period: phase 0.25 gives 0.5, phase 0.5 gives 1.
    const float wave = 0.5f - 0.5f * std::cos(phase_ * 2.0f * std::numbers::pi_v<float>);
    // Scaled from the saved base, so growth never accumulates across frames.
    transform().set_local_scale(base_scale_ * (1.0f + amplitude * wave));
    if (auto* image = game_object().get_component<engine::Image>())
        image->colour = base_colour_ + (glow - base_colour_) * (0.6f * wave);
}

}  // namespace game
