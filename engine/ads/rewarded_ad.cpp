/*
 * Starts a rewarded load on a new shared ad, held by the load's callback.
 */
#include "engine/ads/rewarded_ad.h"

namespace engine {

void RewardedAd::load(World& world, std::string unit_id, const AdRequest& request, LoadCallback callback) {
    load_as(std::make_shared<RewardedAd>(Key{}, world, std::move(unit_id)), request, std::move(callback));
}

}  // namespace engine
