#pragma once
// The screens' face of the ad manager: the banner and medium-rectangle wishes, the requests for
// full-screen ads and the publisher's pages. One long-lived copy on the object "AdsInappManager".
// Every request is noted in the transcript as {"event":"ad","call":"<request>"}.
//
// The wishes are the last ones the screens expressed: a view that exists is shown or hidden at
// once; a view that loads later is hidden on arrival when it is not wished for.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/ad_size.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class BannerView;
}

namespace game {

// The publisher accounts whose pages MoreGames and PrivacyPolicy open: 0 to 6 publish on the
// Android store, 7 to 10 on the iOS store.
enum class Stores : int {
    SunnyDesk = 0, BrightKite, LittleOwl, PaperBoat, CrayonBox, HappyHive, TinyTrain,
    AppleTree = 7, BlueWhale, GoldenStar, RedBalloon,
};

class AdsInappManager : public engine::Component {
public:
    static inline engine::Ref<AdsInappManager> instance;

    static constexpr std::string_view store_details_address = "https://play.google.com/store/apps/details?id=";
    static const std::array<std::string, 11> privacy_policy_addresses;
    static const std::array<std::string, 11> more_games_addresses;

    std::string admobBannerID = "banner-unit";
    std::string admobBannerMRECID = "mrec-unit";
    bool isBannerShowing = false;
    bool isMRECShowing = false;
    engine::AdPosition MRECBannerPosition = engine::AdAnchor::Center;
    engine::AdPosition selectAdmobAdPosition = engine::AdAnchor::Bottom;
    Stores selectStore = Stores::SunnyDesk;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::BannerView> bannerMREC;

    void awake() override;
    void on_destroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowMREC();
    void HideMREC();
    // Nothing is loaded yet: shows nothing, and the caller goes on at once.
    void ShowInterstitial();
    bool IsInterstitialReady() const;
    void FetchAndCheckRewardedAd(const std::string& rewardID);
    // Android only: the store's details page of this app.
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();

    // Replaces the banner view with a new one, loading now.
    void RequestAdmobBanner();
    void ListenToAdEvents();

    // The manager on the object named "AdsInappManager", as the objective bar finds it.
    static AdsInappManager* find(engine::World& world);

private:
    void note(const char* call);
    void open_page(const std::array<std::string, 11>& table, const char* which);
};

// Percent-encodes everything but unreserved characters (RFC 3986), for a query value.
std::string url_escape(std::string_view text);

}  // namespace game
