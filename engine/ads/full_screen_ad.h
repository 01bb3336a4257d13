#pragma once
// What interstitial, rewarded and app-open ads share. An ad is loaded once, shown at most once and
// stays on screen until the user closes it (its close button, or OfflineAdNetwork::close_full_screen).
// Events arrive in a later frame's Input phase; a destroyed ad fires none.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_behaviour.h"
#include "engine/ads/ad_format.h"
#include "engine/ads/ad_request.h"
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {

class OfflineAdNetwork;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unit_id() const { return unit_id_; }
    // Loaded, not shown yet, not expired, not destroyed.
    bool can_show_ad() const;
    bool showing() const { return state_ == State::Showing; }
    bool destroyed() const { return state_ == State::Destroyed; }
    void destroy();

    Event<> on_full_screen_opened;
    Event<> on_full_screen_closed;
    Event<const AdError&> on_full_screen_failed;
    Event<const AdValue&> on_paid;
    Event<> on_impression;
    Event<> on_clicked;

protected:
    FullScreenAd(World& world, AdFormat format, std::string unit_id);

    // Runs `done` in a later Input phase: nullopt when the ad filled. `done` runs even when the ad
    // object is no longer held elsewhere.
    static void start_load(const std::shared_ptr<FullScreenAd>& ad, const AdRequest& request,
                           std::function<void(const std::optional<LoadAdError>&)> done);
    template <class T>
    static void load_as(const std::shared_ptr<T>& ad, const AdRequest& request,
                        std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> callback) {
        start_load(ad, request, [ad, callback](const std::optional<LoadAdError>& error) {
            if (!callback) return;
            if (error) callback(nullptr, error);
            else callback(ad, std::nullopt);
        });
    }
    void show_ad(std::function<void(const Reward&)> earned);

private:
    friend class OfflineAdNetwork;
    enum class State { Loading, Ready, Showing, Finished, Destroyed };

    OfflineAdNetwork* network() const;
    void fail_show(AdError error);
    void close();
    void click();
    void grant_reward();
    bool close_available() const { return format_ != AdFormat::Rewarded || earned_; }
    // Rewarded: seconds from opening to the reward and the close button.
    double watch_seconds() const;

    std::weak_ptr<OfflineAdNetwork*> network_;
    AdFormat format_;
    std::string unit_id_;
    State state_ = State::Loading;
    AdBehaviour behaviour_;
    double loaded_at_ = 0.0;
    double opened_at_ = 0.0;
    bool expired_ = false;
    bool earned_ = false;
    std::function<void(const Reward&)> on_earned_;
};

}  // namespace engine
