#pragma once
// The one place through which the game shows advertising. One long-lived copy on the object
// "AdsInappManager" keeps a banner, a medium rectangle (a second banner view), an interstitial, a
// rewarded ad and an app-open ad loaded, retries failed loads with a back-off of 2^min(8, n) seconds,
// and runs the full-screen flows behind two panels of its own (a loading card and a no-ad notice,
// see ad_panels.h).
//
// The screens' face: the banner and medium-rectangle wishes, the requests for full-screen ads and
// the publisher's pages. The wishes are the last ones the screens expressed: a view that exists is
// shown or hidden at once; a view that loads later is hidden on arrival when it is not wished for.
//
// Every request of the screens is noted in the transcript as {"event":"ad","call":"<request>"};
// what the ads do as {"event":"ad","format":"banner|mrec|interstitial|rewarded|app_open",
// "what":"load|loaded|failed|retry|show|closed"}, "after" (seconds) on retries and the child-safe
// tags on loads.
//
// Every request is child-directed, under the age of consent, rated "G" and non-personalised,
// whatever the consent splash was answered.
//
// Two profiles (AdPolicy): Standard follows the schedule above. Families is for a store's programme
// for children: no app-open ads; the banner steps aside while the medium rectangle shows, so one
// screen never has both; no medium rectangle on a loading screen; an interstitial only at the
// level-complete break and at most one every three minutes (real time); and the cross promotion's
// icon says it is an ad ("Ad: our other games"). In both, a tap on an ad asks the parental gate.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/ad_error.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/ad_size.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "game/core/back_key.h"

namespace engine {
class AppOpenAd;
class BannerView;
class FullScreenAd;
class GameObject;
class InterstitialAd;
class RewardedAd;
enum class AppState;
}  // namespace engine

namespace game {

enum class AdPolicy { Standard, Families };
// The build's default (the CMake option SCHOOLDAY_AD_POLICY), which --ad-policy overrides.
AdPolicy default_ad_policy();
// "standard", "families"; nullopt for any other word.
std::optional<AdPolicy> ad_policy_named(std::string_view name);

// Where a screen asks for an ad: the profile decides on some of them.
enum class AdBreak { Screen, Loading, LevelComplete };

// The run's profile, read by the ad manager when it starts and by the cross promotion.
struct AdProfile : engine::Service {
    explicit AdProfile(engine::World&) {}
    AdPolicy policy = default_ad_policy();
};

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
    // The longest back-off: 2^8 seconds.
    static constexpr int max_backoff_exponent = 8;
    // Seconds before the next attempt for a back-off exponent: 2^min(8, multiplier).
    static double backoff_seconds(int multiplier);
    // Tags of every request, set once before the package starts.
    static engine::RequestConfiguration child_safe_configuration();

    bool isBannerShowing = false;
    bool isMRECShowing = false;
    Stores selectStore = Stores::SunnyDesk;

    std::string admobBannerID = "banner-unit";
    std::string admobRewardedID = "rewarded-unit";
    std::string admobAppOpenAdID = "app-open-unit";
    std::string admobInterstitialID1 = "interstitial-unit";
    std::string admobBannerMRECID = "mrec-unit";
    bool isInterstitial1Loading = false;
    bool isLoadingRewarded = false;
    bool isWaitingForRewarded = false;
    int bannerRefreshMultiplier = 1;
    int mrecRefreshMultiplier = 1;
    int interstitialRefreshMultiplier = 1;
    int rewardedRefreshMultiplier = 1;
    int appopenRefreshMultiplier = 1;
    bool usingBannerAd = true;
    bool usingMREC = false;
    engine::AdPosition MRECBannerPosition = engine::AdAnchor::Center;
    bool isUsingAdaptiveBanner = false;
    engine::AdPosition selectAdmobAdPosition = engine::AdAnchor::Bottom;
    engine::AdOrientation appOpenAdOrientation = engine::AdOrientation::Landscape;
    engine::Ref<engine::GameObject> loadingAdPanel;
    engine::Ref<engine::GameObject> noAdAvailablePanel;
    std::string sName;
    bool isShowingAd = false;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::BannerView> bannerMREC;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::AppOpenAd> appOpenAd;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    bool showAppOpenAd = true;
    bool isAdmobInitialized = false;
    bool userGrantedReward = false;
    AdPolicy policy = AdPolicy::Standard;  // from the world's AdProfile when the manager awakes

    void awake() override;
    void start() override;
    void on_destroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowMREC(AdBreak where = AdBreak::Screen);
    void HideMREC();
    // With an interstitial ready: the loading card, and the ad one real second later. Without one
    // nothing is shown and the caller goes on at once.
    void ShowInterstitial(AdBreak where = AdBreak::Screen);
    bool IsInterstitialReady() const;
    // Shows a rewarded ad now when one is ready; otherwise waits up to five seconds for one behind
    // the loading card.
    void FetchAndCheckRewardedAd(const std::string& rewardID);
    bool IsAdAvailableAppOpen() const;
    // Android only: the store's details page of this app.
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();

    void InitializeGoogleAds();
    // Replaces the banner view with a new one, loading now.
    void RequestAdmobBanner();
    void ListenToAdEvents();
    void RequestAdmobMREC();
    void ListenToAdEventsmrec();
    void RequestAdmobInterstitial();
    void RequestAdmobRewardedAd();
    void ShowRewardedAd(const std::string& s);
    void RequestAppOpenAd();
    void RegisterEventHandlers(const std::shared_ptr<engine::InterstitialAd>& ad);
    void RegisterEventHandlers(const std::shared_ptr<engine::RewardedAd>& ad);
    void RegisterEventHandlers(const std::shared_ptr<engine::AppOpenAd>& ad);
    void OnAppStateChanged(engine::AppState state);
    void ShowAdIfAvailable();

    engine::Sequence ShowingInterstitial();
    engine::Sequence HideNoAdPanel();
    engine::Sequence Wait5SecondsForRewardedAd(std::string s);
    engine::Sequence PermitAppOpenAdShow();

    // The manager on the object named "AdsInappManager", as the objective bar finds it.
    static AdsInappManager* find(engine::World& world);

private:
    void note(const char* call);
    void open_page(const std::array<std::string, 11>& table, const char* which);
    void record_ad(std::string_view format, std::string_view what);
    void record_load(std::string_view format);
    void record_failed(std::string_view format, std::string_view stage, const std::string& message);
    // Adds one to the exponent and calls `request` after the back-off.
    void retry(std::string_view format, int& multiplier, void (AdsInappManager::*request)());
    engine::AdRequest request() const;
    // The views as the wishes and the profile say: under Families the banner steps aside for the MREC.
    void apply_banner_wishes();
    bool families() const { return policy == AdPolicy::Families; }
    double last_interstitial_at_ = -1.0;  // real time of the last interstitial shown (Families)
    void set_panel(const engine::Ref<engine::GameObject>& panel, bool active);
    // The full-screen ad behind `handle` is destroyed and the handle cleared.
    template <class T>
    static void drop(std::shared_ptr<T>& handle);
    // Holds a newly loaded `ad` in `handle`; false (and `ad` destroyed) while the held one is on screen.
    template <class T>
    static bool hold(std::shared_ptr<T>& handle, const std::shared_ptr<T>& ad);
    // Where a banner view's format keeps its view, its back-off and whether the screens want it.
    struct BannerSlot {
        std::string_view format;
        std::shared_ptr<engine::BannerView> AdsInappManager::*view;
        int AdsInappManager::*multiplier;
        bool AdsInappManager::*wished;
        void (AdsInappManager::*request)();
    };
    void listen_to_view(const BannerSlot& slot);
    // Where a full-screen format keeps its ad, its back-off and its loading flag (if any).
    template <class T>
    struct FullScreenSlot {
        std::string_view format;
        std::shared_ptr<T> AdsInappManager::*handle;
        int AdsInappManager::*multiplier;
        bool AdsInappManager::*loading;
        void (AdsInappManager::*request)();
    };
    // The answer to a load of that format: holds the ad and resets the back-off, or retries.
    template <class T>
    std::function<void(std::shared_ptr<T>, std::optional<engine::LoadAdError>)> load_answer(FullScreenSlot<T> slot);

    bool claimed_ = false;
    int app_state_listener_ = 0;
    int end_of_frame_hook_ = 0;
    engine::SequenceId showing_interstitial_ = 0;
    engine::SequenceId waiting_for_rewarded_ = 0;
    engine::SequenceId no_ad_notice_ = 0;
    // The back key: a full-screen ad closes as its close button would; the loading card's wait is
    // given up, and no ad comes after it.
    BackLayer back_full_screen_, back_wait_;
    bool full_screen_showing() const;
    void give_up_wait();
};

// Percent-encodes everything but unreserved characters (RFC 3986), for a query value.
std::string url_escape(std::string_view text);

}  // namespace game
