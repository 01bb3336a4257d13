#pragma once
#include "engine/ads/full_screen_ad.h"

namespace engine {

// `earned` runs once the ad has been watched to the end, before it can be closed; an ad closed
// earlier grants nothing.
class RewardedAd : public FullScreenAd {
    struct Key {};

public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
    static void load(World& world, std::string unit_id, const AdRequest& request, LoadCallback callback);
    RewardedAd(Key, World& world, std::string unit_id)
        : FullScreenAd(world, AdFormat::Rewarded, std::move(unit_id)) {}

    void show(std::function<void(const Reward&)> earned) { show_ad(std::move(earned)); }
};

}  // namespace engine
