#pragma once
// The look of the offline test ads as plain screen pieces: a banner is a light strip with its
// label; a full-screen ad is a dark panel with "Test ad" large in the middle, its format beneath,
// the reward countdown at the bottom and a round close button once it may be closed.
#include "engine/ads/ad_overlay.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class World;

void draw_ad_overlay(const AdOverlay& ad, ScreenDrawSink& sink);
// Every visible overlay of the world's offline ad network, if it has one, in order.
void draw_ad_overlays(World& world, ScreenDrawSink& sink);

}  // namespace engine
