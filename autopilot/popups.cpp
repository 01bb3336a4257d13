#include "autopilot/popups.h"

#include "engine/ads/offline_ad_network.h"

namespace autopilot {
namespace {

const engine::AdOverlay* full_screen_ad(engine::World& world, std::vector<engine::AdOverlay>& overlays) {
    const auto* network = world.find_service<engine::OfflineAdNetwork>();
    if (!network || !network->full_screen_showing()) return nullptr;
    overlays = network->visible_overlays();
    for (const engine::AdOverlay& o : overlays)
        if (o.full_screen) return &o;
    return nullptr;
}

}  // namespace

bool AdCloser::applies(engine::World& world) {
    std::vector<engine::AdOverlay> overlays;
    return full_screen_ad(world, overlays) != nullptr;
}

void AdCloser::act(Context& c) {
    std::vector<engine::AdOverlay> overlays;
    const engine::AdOverlay* ad = full_screen_ad(c.world, overlays);
    const double now = c.world.time().real_time;
    if (!ad || !ad->close_button || now < next_tap_) return;
    c.hand.tap(ad->close_button->min + ad->close_button->size * 0.5f);
    next_tap_ = now + pause_seconds;
}

std::unique_ptr<PanelButtons> make_popup_buttons() {
    return std::make_unique<PanelButtons>(std::vector<std::string>{"OK", "Later", "No", "Close", "Resume"}, "popup");
}

}  // namespace autopilot
