#pragma once
// The screens' face of the ad manager: the banner and medium-rectangle wishes, the requests for
// full-screen ads and the publisher's pages. One long-lived copy on the object "AdsInappManager".
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

// The publisher accounts whose pages MoreGames and PrivacyPolicy open.
enum class Stores : int {
    SunnyDesk = 0, BrightKite, LittleOwl, PaperBoat, CrayonBox, HappyHive, TinyTrain,
    AppleTree = 7, BlueWhale, GoldenStar, RedBalloon,
};

class AdsInappManager : public engine::Component {
public:
    static inline engine::Ref<AdsInappManager> instance;

    bool isBannerShowing = false;
    bool isMRECShowing = false;
    Stores selectStore = Stores::SunnyDesk;

    void awake() override;
    void on_destroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowMREC();
    void HideMREC();
    void ShowInterstitial();
    bool IsInterstitialReady() const;
    void FetchAndCheckRewardedAd(const std::string& rewardID);
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();

    // The manager on the object named "AdsInappManager", as the objective bar finds it.
    static AdsInappManager* find(engine::World& world);
};

}  // namespace game
