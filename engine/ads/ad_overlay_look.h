#pragma once
// The look of the offline test ads as plain screen pieces: a banner is a light strip with its
// label; a full-screen ad is a dark panel with "Test ad" large in the middle, its format beneath,
// the reward countdown at the bottom and a round close button once it may be closed. The offline
// ad network hands them to the renderer as the screen layer of order `ad_layer_order`.
#include "engine/ads/ad_overlay.h"
#include "engine/graphics/screen_layer.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// Over every canvas.
constexpr int ad_layer_order = canvas_layer_order + 1;

void draw_ad_overlay(const AdOverlay& ad, ScreenDrawSink& sink);

}  // namespace engine
