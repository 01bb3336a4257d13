/*
 * Thin front to the world's OfflineAdNetwork: the static calls look the service up and pass their
 * arguments on, so settings belong to a world and nothing is kept here.
 */
#include "engine/ads/mobile_ads.h"

#include "engine/ads/offline_ad_network.h"

namespace engine {

// One ready adapter is enough; an empty map gives false.
bool InitializationStatus::any_ready() const {
    for (const auto& [name, status] : adapters)
        if (status.state == AdapterStatus::State::Ready) return true;
    return false;
}

// `on_complete` may be empty: the network tests it before calling.
void MobileAds::initialize(World& world, std::function<void(const InitializationStatus&)> on_complete) {
    world.service<OfflineAdNetwork>().initialize(std::move(on_complete));
}

void MobileAds::set_request_configuration(World& world, RequestConfiguration configuration) {
    world.service<OfflineAdNetwork>().set_request_configuration(std::move(configuration));
}

const RequestConfiguration& MobileAds::request_configuration(World& world) {
    return world.service<OfflineAdNetwork>().request_configuration();
}

}  // namespace engine

namespace engine {

void MobileAds::set_click_gate(World& world, AdClickGate gate) {
    world.service<OfflineAdNetwork>().set_click_gate(std::move(gate));
}

}  // namespace engine
