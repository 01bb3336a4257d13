/*
 * Keeps a drawable UI object listed on the world's ScreenTree for as long as it is enabled, and
 * its opacity in range.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/text.h"

namespace engine {

// NaN is caught first because std::clamp would hand it back unchanged.
void Graphic::set_opacity(float alpha) { colour.a = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

RectTransform* Graphic::rect_transform() const { return game_object().get_component<RectTransform>(); }

void Graphic::on_enable() {
    world().service<ScreenTree>().add(*this, dynamic_cast<const Text*>(this) ? ScreenRole::Text : ScreenRole::Image);
}

void Graphic::on_disable() {
    // Without a ScreenTree there is no listing to drop.
    if (ScreenTree* tree = world().find_service<ScreenTree>()) tree->remove(*this);
}

}  // namespace engine
