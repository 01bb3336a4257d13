#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::set_opacity(float alpha) { color.a = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

RectTransform* Graphic::rect_transform() const { return game_object().get_component<RectTransform>(); }

}  // namespace engine
