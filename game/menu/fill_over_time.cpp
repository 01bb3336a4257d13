#include "game/menu/fill_over_time.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace game {

void FillOverTime::on_enable() {
    if (auto* image = game_object().get_component<engine::Image>()) image->set_fill_amount(0.0f);
}

void FillOverTime::update() {
    auto* image = game_object().get_component<engine::Image>();
    if (!image) return;
    const float step = seconds > 0.0f ? world().time().delta / seconds : 1.0f;
    image->set_fill_amount(image->fill_amount() + step);
}

}  // namespace game
