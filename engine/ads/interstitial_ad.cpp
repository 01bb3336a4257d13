/*
 * Starts an interstitial load on a new shared ad, which the load's own callback keeps alive.
 */
#include "engine/ads/interstitial_ad.h"

namespace engine {

void InterstitialAd::load(World& world, std::string unit_id, const AdRequest& request, LoadCallback callback) {
    load_as(std::make_shared<InterstitialAd>(Key{}, world, std::move(unit_id)), request, std::move(callback));
}

}  // namespace engine
