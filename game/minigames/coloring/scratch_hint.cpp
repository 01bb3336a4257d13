#include "game/minigames/coloring/scratch_hint.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scratch_layer.h"

namespace game::coloring {

void ScratchHint::start() { home_ = game_object().get_component<engine::RectTransform>()->anchored_position(); }

void ScratchHint::update() {
    const engine::ScratchLayer* scratch = layer.get();
    if (!scratch || scratch->cleared_share() >= gone_at) {
        game_object().set_active(false);
        return;
    }
    time_ += world().time().delta;
    const float phase = 2.0f * std::numbers::pi_v<float> * time_ / period;
    // A rub: wide to and fro with a little dip, as a finger moves over paper.
    game_object().get_component<engine::RectTransform>()->set_anchored_position(
        home_ + glm::vec2(reach * std::sin(phase), -18.0f * std::abs(std::cos(phase))));
}

}  // namespace game::coloring
