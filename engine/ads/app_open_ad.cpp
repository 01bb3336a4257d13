/*
 * Both loads end in load_as with a newly made ad; the shorter one takes the orientation from the
 * screen's size at the time of the call, so turning the screen later does not change it.
 */
#include "engine/ads/app_open_ad.h"

#include "engine/core/screen.h"

namespace engine {

void AppOpenAd::load(World& world, std::string unit_id, AdOrientation orientation, const AdRequest& request,
                     LoadCallback callback) {
    load_as(std::make_shared<AppOpenAd>(Key{}, world, std::move(unit_id), orientation), request,
            std::move(callback));
}

void AppOpenAd::load(World& world, std::string unit_id, const AdRequest& request, LoadCallback callback) {
    load(world, std::move(unit_id), orientation_of(world.service<Screen>().size), request, std::move(callback));
}

}  // namespace engine
