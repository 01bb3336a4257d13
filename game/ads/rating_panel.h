#pragma once
// The five-star rating panel, built in code: a root Canvas "RatingCanvas" carrying the Rating, its
// child "RateUs" (the rateUs panel: a dimming backdrop holding the window) with the title, the row
// "Stars" of five star buttons "Star1".."Star5" (stars 3 to 5 with a "Marker" child), the
// StarAnimator on that row pulsing stars 3 to 5, and the "Rate" and "Close" buttons. The panel
// starts closed. The menu scene builds one and opens it through Rating::instance.
#include "engine/core/world.h"

namespace game {

class Rating;

inline constexpr int rating_sort_order = 900;  // above the cross-promotion icon, below the popup

Rating* create_rating_panel(engine::World& world);

}  // namespace game
