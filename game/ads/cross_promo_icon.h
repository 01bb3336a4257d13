#pragma once
// The long-lived "CrossPromo" object, built in code: a Canvas root carrying the CrossPromo, with
// its children "CrossPromoIcon" (CrossPromoGO: a framed button with an Animator whose bool
// "Animate" makes it pulse; its child "Icon" is cpIcon) and "DownloadedImages" (the parent of the
// hidden picture targets). The icon starts hidden. The server addresses come from PromoSettings.
#include "engine/core/world.h"

namespace game {

class CrossPromo;

inline constexpr int cross_promo_sort_order = 500;  // above the screens, below the popups

// Null when a live copy already exists (the new one has removed itself).
CrossPromo* create_cross_promo(engine::World& world);

}  // namespace game
