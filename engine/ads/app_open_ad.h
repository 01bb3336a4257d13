/*
 * Adds an orientation, fixed at construction, to the shared full-screen ad; loading goes through
 * the static load functions and showing through the base class.
 */
#pragma once
#include "engine/ads/ad_size.h"
#include "engine/ads/full_screen_ad.h"

namespace engine {

// Expires 4 hours after loading unless its behaviour says otherwise.
class AppOpenAd : public FullScreenAd {
    // The constructor must be public for std::make_shared, so this private tag keeps outside code
    // from naming its first argument.
    struct Key {};

public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void load(World& world, std::string unit_id, AdOrientation orientation, const AdRequest& request,
                     LoadCallback callback);
    static void load(World& world, std::string unit_id, const AdRequest& request, LoadCallback callback);
    AppOpenAd(Key, World& world, std::string unit_id, AdOrientation orientation)
        : FullScreenAd(world, AdFormat::AppOpen, std::move(unit_id)), orientation_(orientation) {}

    AdOrientation orientation() const { return orientation_; }
    // No reward callback: only rewarded ads grant one.
    void show() { show_ad(nullptr); }

private:
    AdOrientation orientation_;
};

}  // namespace engine
