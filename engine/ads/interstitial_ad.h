#pragma once
#include "engine/ads/full_screen_ad.h"

namespace engine {

class InterstitialAd : public FullScreenAd {
    struct Key {};

public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    // Exactly one of ad and error is set when the callback runs (a later frame's Input phase).
    static void load(World& world, std::string unit_id, const AdRequest& request, LoadCallback callback);
    InterstitialAd(Key, World& world, std::string unit_id)
        : FullScreenAd(world, AdFormat::Interstitial, std::move(unit_id)) {}

    void show() { show_ad(nullptr); }
};

}  // namespace engine
