/*
 * Loads, shows and replaces five ad formats for a single manager object. Once an adapter is ready,
 * each format goes round a loop: a request starts a load, load_answer or listen_to_view takes the
 * result, a failure goes to retry with a growing delay, and the end of a full-screen ad leads to
 * the next request. Showing an interstitial or rewarded ad clears showAppOpenAd, and
 * PermitAppOpenAdShow sets it again later, which keeps an app-open ad from following straight on.
 * The AdPolicy decides which breaks may show what.
 */
#include "game/ads/ads_inapp_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/ads/app_open_ad.h"
#include "engine/ads/app_state_notifier.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/mobile_ads.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/ads/ad_panels.h"
#include "game/ads/parental_gate.h"
#include "game/core/transcript.h"

namespace game {
namespace {

// Once the ad package is ready the interstitial is asked for at once, the other formats after it,
// one at a time.
constexpr double kBannerRequestDelay = 0.5;
// These delays all run from the moment the package reports ready, not from each other's answers:
// the banner is asked for at 0.5 s, the medium rectangle at 1 s and the app-open ad at 2 s.
constexpr double kMrecRequestDelay = 1.0;
constexpr double kAppOpenRequestDelay = 2.0;
// The loading card is up this long before an interstitial shows; real seconds, as the card may go
// up over a paused game.
constexpr double kInterstitialCardSeconds = 1.0;
// The "no ad available" notice stays this long.
constexpr double kNoAdNoticeSeconds = 1.5;
// A rewarded ad that is not loaded yet is waited for this long behind the loading card.
constexpr double kRewardedWaitSeconds = 5.0;
// A full-screen ad is drawn above every canvas of the game, the parental gate's included.
constexpr int kFullScreenAdOrder = 1 << 20;
// After a full-screen ad (or one that did not come), the return to the foreground shows no
// app-open ad for this long.
constexpr double kAppOpenPauseSeconds = 3.0;
// Families: at most one interstitial in this many real seconds.
constexpr double kFamiliesInterstitialGapSeconds = 180.0;

}  // namespace

// Indexed by selectStore, like more_games_addresses, so an entry added, removed or moved here
// needs the same change there. open_page also holds the highest index, 10, as a number of its own.
const std::array<std::string, 11> AdsInappManager::privacy_policy_addresses = {
    "https://sunnydesk-games.example/privacy-policy.html",
    "https://brightkite-apps.example/privacy",
    "https://littleowlstudio.example/privacy-policy",
    "https://paperboat-kids.example/privacy.html",
    "https://crayonbox-games.example/legal/privacy",
    "https://happyhive-apps.example/privacy-policy.html",
    "https://tinytrain-games.example/privacy",
    "https://sunnydesk-games.example/privacy-policy.html",
    "https://bluewhale-kids.example/privacy-policy",
    "https://goldenstar-apps.example/privacy.html",
    "https://redballoon-games.example/legal/privacy-policy",
};

const std::array<std::string, 11> AdsInappManager::more_games_addresses = {
    "https://play.google.com/store/apps/dev?id=6120934775281930517",
    "https://play.google.com/store/apps/dev?id=7433185920611843028",
    "https://play.google.com/store/apps/developer?id=Little+Owl+Studio",
    "https://play.google.com/store/apps/developer?id=Paper+Boat+Kids",
    "https://play.google.com/store/apps/dev?id=5089217346620098131",
    "https://play.google.com/store/apps/developer?id=Happy+Hive+Apps",
    "https://play.google.com/store/apps/dev?id=8817306652148920774",
    "https://apps.apple.com/us/developer/apple-tree-learning/id1478203965",
    "https://apps.apple.com/us/developer/blue-whale-kids/id1530917224",
    "https://apps.apple.com/us/developer/golden-star-apps/id1392648051",
    "https://apps.apple.com/us/developer/red-balloon-games/id1611740389",
};

// The policy is fixed when the game is built: the define selects Families, and a build without it
// gets Standard.
AdPolicy default_ad_policy() {
#if defined(SCHOOLDAY_AD_POLICY_FAMILIES)
    return AdPolicy::Families;
#else
    return AdPolicy::Standard;
#endif
}

// Only these exact lower-case names match; anything else gives an empty optional, so the caller
// can tell an unknown name from a policy.
std::optional<AdPolicy> ad_policy_named(std::string_view name) {
    if (name == "standard") return AdPolicy::Standard;
    if (name == "families") return AdPolicy::Families;
    return std::nullopt;
}

// Two to the power of the multiplier, so 2 gives 4 seconds and 3 gives 8. The clamp stops the
// growth at max_backoff_exponent however long the failures go on, and turns a negative multiplier
// into 1 second.
double AdsInappManager::backoff_seconds(int multiplier) {
    return std::ldexp(1.0, std::clamp(multiplier, 0, max_backoff_exponent));
}

engine::RequestConfiguration AdsInappManager::child_safe_configuration() {
    return {.test_device_ids = {},
            .tag_for_child_directed_treatment = engine::AdTag::True,
            .tag_for_under_age_of_consent = engine::AdTag::True,
            .max_ad_content_rating = "G"};
}

// Only the manager that claims the single instance sets up hooks, listeners and the click gate. A
// second one returns here with claimed_ false, and on_destroy reads that flag so that it does not
// take down what the first one installed.
void AdsInappManager::awake() {
    claimed_ = engine::claim_single_instance(instance, *this);
    if (!claimed_) return;
    policy = world().service<AdProfile>().policy;
    engine::Ref<AdsInappManager> self(this);
    back_full_screen_.add(
        world(), kFullScreenAdOrder, [self] { return self && self->full_screen_showing(); },
        [self] {
            // Back on a full-screen ad goes to the offline network, if the world has one, to close
            // the ad. The manager's own state then changes through the ad's closed event, not
            // here.
            if (auto* network = self ? self->world().find_service<engine::OfflineAdNetwork>() : nullptr)
                network->close_full_screen();
        });
    // This second back action sits at the ad panels' order, below the full-screen one, and is
    // active only while the loading card is up.
    back_wait_.add(
        world(), ad_panels_sort_order,
        [self] { return self && self->loadingAdPanel && self->loadingAdPanel->active_self(); },
        [self] {
            if (self) self->give_up_wait();
        });
    // The listener's handle is kept so that on_destroy can remove it from the notifier.
    app_state_listener_ = world().service<engine::AppStateNotifier>().on_state_changed.add([self](engine::AppState s) {
        if (self) self->OnAppStateChanged(s);
    });
    // Render is the frame's last phase: every update, sequence and end-of-frame wait has read the
    // reward by then.
    end_of_frame_hook_ = world().add_phase_hook(engine::FramePhase::Render, [self] {
        if (self) self->userGrantedReward = false;
    });
    // A tap on any ad leaves the game: a grown-up answers first, as for every other way out.
    engine::MobileAds::set_click_gate(world(), [w = &world()](std::function<void(bool)> answer) {
        ParentalGate::of(*w).ask([answer] { answer(true); }, [answer] { answer(false); });
    });
}

// The orientation is read before the package starts, because RequestAppOpenAd passes it on with
// each load. The banner wish is set now too, so the first banner to load stays visible.
void AdsInappManager::start() {
    appOpenAdOrientation = engine::orientation_of(world().service<engine::Screen>().size);
    if (usingBannerAd) isBannerShowing = true;
    InitializeGoogleAds();
}

template <class T>
void AdsInappManager::drop(std::shared_ptr<T>& handle) {
    // The ad is destroyed explicitly before the handle is let go, since other shared pointers to
    // it may still exist. An empty handle is fine.
    if (handle) handle->destroy();
    handle.reset();
}

template <class T>
bool AdsInappManager::hold(std::shared_ptr<T>& handle, const std::shared_ptr<T>& ad) {
    // Two loads may be on their way (a retry beside a direct request). The ad on screen stays held
    // until it closes, and its close asks for the next one; a load arriving meanwhile is dropped.
    if (handle && handle->showing()) {
        ad->destroy();
        return false;
    }
    // An older ad that is not on screen gives way to the new one and is destroyed, so a format
    // holds at most one ad.
    drop(handle);
    handle = ad;
    return true;
}

template <class T>
std::function<void(std::shared_ptr<T>, std::optional<engine::LoadAdError>)> AdsInappManager::load_answer(
    FullScreenSlot<T> slot) {
    engine::Ref<AdsInappManager> self(this);
    // Builds the load callback shared by the three full-screen formats. The slot carries pointers
    // to the format's members, so the callback reaches its handle, multiplier and loading flag
    // through the manager only after checking that the manager still exists.
    return [self, slot](std::shared_ptr<T> ad, std::optional<engine::LoadAdError> error) {
        // The load outlived the manager. Nobody will hold the ad, so it is destroyed here.
        if (!self) {
            if (ad) ad->destroy();
            return;
        }
        AdsInappManager& m = *self;
        // The app-open slot has no loading flag and passes null. The flag is cleared before the
        // outcome is looked at, because a retry of the interstitial would otherwise return early
        // as already loading.
        if (slot.loading) m.*slot.loading = false;
        if (error || !ad) {
            m.record_failed(slot.format, "load", error ? error->message : "no ad");
            m.retry(slot.format, m.*slot.multiplier, slot.request);
            return;
        }
        // Handlers go only on an ad that was kept. One turned away by hold() is already destroyed
        // and must not reset the multiplier.
        if (!hold(m.*slot.handle, ad)) return;
        m.RegisterEventHandlers(ad);
        m.*slot.multiplier = 1;
        m.record_ad(slot.format, "loaded");
    };
}

void AdsInappManager::on_destroy() {
    // Undoes what awake() set up. The services are looked up with find_service because they may
    // already be gone when the world is taken down.
    if (claimed_) {
        if (auto* notifier = world().find_service<engine::AppStateNotifier>())
            notifier->on_state_changed.remove(app_state_listener_);
        world().remove_phase_hook(end_of_frame_hook_);
        if (auto* network = world().find_service<engine::OfflineAdNetwork>()) network->set_click_gate({});
        drop(bannerView);
        drop(bannerMREC);
        drop(interstitial);
        drop(rewardedAd);
        drop(appOpenAd);
    }
    engine::release_single_instance(instance, *this);
}

// Null when no object of that name is found or it lacks the component, so callers need to check.
AdsInappManager* AdsInappManager::find(engine::World& world) {
    engine::GameObject* o = world.find("AdsInappManager");
    return o ? o->get_component<AdsInappManager>() : nullptr;
}

// --- Transcript ---------------------------------------------------------------------------------

void AdsInappManager::note(const char* call) { record(world(), "ad", {{"call", std::string(call)}}); }

void AdsInappManager::record_ad(std::string_view format, std::string_view what) {
    record(world(), "ad", {{"format", std::string(format)}, {"what", std::string(what)}});
}

void AdsInappManager::record_load(std::string_view format) {
    // The tags as the package will send them, not as this class meant them.
    const engine::RequestConfiguration& c = engine::MobileAds::request_configuration(world());
    const engine::AdRequest r = request();
    // The flag is true only if the request really carries "npa" with the value "1"; a missing key
    // is noted as false.
    const auto npa = r.extras.find("npa");
    record(world(), "ad",
           {{"format", std::string(format)},
            {"what", std::string("load")},
            {"child_directed", c.tag_for_child_directed_treatment == engine::AdTag::True},
            {"under_age_of_consent", c.tag_for_under_age_of_consent == engine::AdTag::True},
            {"max_ad_content_rating", c.max_ad_content_rating},
            {"non_personalized", npa != r.extras.end() && npa->second == "1"}});
}

void AdsInappManager::record_failed(std::string_view format, std::string_view stage, const std::string& message) {
    record(world(), "ad",
           {{"format", std::string(format)}, {"what", std::string("failed")}, {"stage", std::string(stage)},
            {"error", message}});
}

// --- Start-up -----------------------------------------------------------------------------------

engine::AdRequest AdsInappManager::request() const {
    engine::AdRequest r;
    r.extras["npa"] = "1";  // never personalised, whatever the consent answer
    return r;
}

void AdsInappManager::InitializeGoogleAds() {
    // The child-safe tags are set before the package is started, and so before the first request
    // made from its answer.
    engine::MobileAds::set_request_configuration(world(), child_safe_configuration());
    engine::Ref<AdsInappManager> self(this);
    engine::MobileAds::initialize(world(), [self](const engine::InitializationStatus& status) {
        if (!self) return;
        bool any_ready = false;
        for (const auto& [name, adapter] : status.adapters) {
            const bool ready = adapter.state == engine::AdapterStatus::State::Ready;
            std::string line = "Adapter: ";
            line += name;
            line += ready ? " is initialized." : " not ready.";
            // The package's own status, not a fault: only an adapter that is not ready is worth an error.
            engine::log_line(ready ? engine::LogLevel::Info : engine::LogLevel::Error, line);
            // One ready adapter is enough to go on, but the loop still runs to the end so that
            // each adapter gets its log line.
            any_ready = any_ready || ready;
        }
        // With no adapter ready nothing is requested, and isAdmobInitialized is not set, so
        // ShowInterstitial and FetchAndCheckRewardedAd start no load either.
        if (!any_ready) return;
        AdsInappManager* m = self.get();
        m->isAdmobInitialized = true;
        m->RequestAdmobInterstitial();
        if (m->usingBannerAd) m->invoke([m] { m->RequestAdmobBanner(); }, kBannerRequestDelay);
        if (m->usingMREC) m->invoke([m] { m->RequestAdmobMREC(); }, kMrecRequestDelay);
        // Families shows no app-open ad (see ShowAdIfAvailable), so none is loaded.
        if (!m->families()) m->invoke([m] { m->RequestAppOpenAd(); }, kAppOpenRequestDelay);
    });
}

// The multiplier is a reference to the format's own member, raised before the delay is worked out.
// A load that succeeds sets it to 1, so the next failures wait 4, 8 and 16 seconds, up to the cap
// in backoff_seconds.
void AdsInappManager::retry(std::string_view format, int& multiplier, void (AdsInappManager::*request)()) {
    ++multiplier;
    const double after = backoff_seconds(multiplier);
    record(world(), "ad", {{"format", std::string(format)}, {"what", std::string("retry")}, {"after", after}});
    // Invokes die with the component, so `this` is safe here.
    invoke([this, request] { (this->*request)(); }, after);
}

void AdsInappManager::set_panel(const engine::Ref<engine::GameObject>& panel, bool active) {
    if (panel) panel->set_active(active);
}

// --- Banner and medium rectangle ----------------------------------------------------------------

void AdsInappManager::apply_banner_wishes() {
    if (!bannerView) return;
    // Under Families the banner gives way while the medium rectangle is wanted, so the two are not
    // shown together. Under Standard only the banner's own wish counts.
    if (isBannerShowing && !(families() && isMRECShowing)) bannerView->show();
    else bannerView->hide();
}

void AdsInappManager::ShowBanner() {
    note("ShowBanner");
    // The wish is stored before any request, because the load handler reads it when the ad arrives
    // and hides a view nobody wants.
    isBannerShowing = true;
    if (bannerView)
        apply_banner_wishes();
    else
        RequestAdmobBanner();
}

void AdsInappManager::HideBanner() {
    note("HideBanner");
    // Hiding keeps the loaded view, so the next ShowBanner can show it without a new request. If a
    // load is still under way, the cleared wish hides the banner on arrival.
    isBannerShowing = false;
    if (bannerView) bannerView->hide();
}

void AdsInappManager::ShowMREC(AdBreak where) {
    note("ShowMREC");
    // Families has no medium rectangle on loading breaks. The return comes before the wish is set,
    // so an ad that loads later stays hidden too.
    if (families() && where == AdBreak::Loading) return;
    // Without a view yet, only the wish is kept, and the rectangle appears when its load succeeds.
    // Unlike ShowBanner, this starts no request.
    isMRECShowing = true;
    if (bannerMREC) bannerMREC->show();
    if (families()) apply_banner_wishes();
}

void AdsInappManager::HideMREC() {
    note("HideMREC");
    // The wish has to be cleared before apply_banner_wishes() runs, or the banner would still see
    // the rectangle as wanted and stay hidden.
    isMRECShowing = false;
    if (bannerMREC) bannerMREC->hide();
    if (families()) apply_banner_wishes();
}

void AdsInappManager::RequestAdmobBanner() {
    // A request replaces the view outright: the old one is destroyed first, and the size is worked
    // out again from the screen's present orientation.
    drop(bannerView);
    const engine::AdSize size =
        isUsingAdaptiveBanner
            ? engine::AdSize::full_width_adaptive(engine::orientation_of(world().service<engine::Screen>().size))
            : engine::AdSize::banner();
    bannerView = engine::BannerView::create(world(), admobBannerID, size, selectAdmobAdPosition);
    record_load("banner");
    bannerView->load_ad(request());
    ListenToAdEvents();
}

void AdsInappManager::ListenToAdEvents() {
    listen_to_view({"banner", &AdsInappManager::bannerView, &AdsInappManager::bannerRefreshMultiplier,
                    &AdsInappManager::isBannerShowing, &AdsInappManager::RequestAdmobBanner});
}

// Shared by the banner and the medium rectangle. The slot's member pointers say which view,
// multiplier, wish and request function the handlers work on.
void AdsInappManager::listen_to_view(const BannerSlot& slot) {
    // The package shows a view when its ad arrives; hide it again if the screens no longer want it.
    // A destroyed view fires nothing, so these always concern the view held now.
    std::weak_ptr<engine::BannerView> weak = this->*slot.view;
    engine::Ref<AdsInappManager> self(this);
    (this->*slot.view)->on_loaded.add([weak, self, slot] {
        // The callback holds the view weakly, because a shared pointer stored in the view's own
        // event would keep the view alive for good.
        auto view = weak.lock();
        if (!self || !view) return;
        self->record_ad(slot.format, "loaded");
        self.get()->*slot.multiplier = 1;
        if (!(self.get()->*slot.wished)) view->hide();
        else if (self->families() && slot.view == &AdsInappManager::bannerView) self->apply_banner_wishes();
    });
    (this->*slot.view)->on_load_failed.add([self, slot](const engine::LoadAdError& error) {
        if (!self) return;
        self->record_failed(slot.format, "load", error.message);
        // The failed view is destroyed here and the retry makes a new one. In between the handle
        // is empty, so a ShowBanner call in that time starts a request at once.
        drop(self.get()->*slot.view);
        self->retry(slot.format, self.get()->*slot.multiplier, slot.request);
    });
}

// Follows the banner's path with a fixed size and a position of its own.
void AdsInappManager::RequestAdmobMREC() {
    drop(bannerMREC);
    bannerMREC = engine::BannerView::create(world(), admobBannerMRECID, engine::AdSize::medium_rectangle(),
                                            MRECBannerPosition);
    record_load("mrec");
    bannerMREC->load_ad(request());
    ListenToAdEventsmrec();
}

void AdsInappManager::ListenToAdEventsmrec() {
    listen_to_view({"mrec", &AdsInappManager::bannerMREC, &AdsInappManager::mrecRefreshMultiplier,
                    &AdsInappManager::isMRECShowing, &AdsInappManager::RequestAdmobMREC});
}

// --- Interstitial -------------------------------------------------------------------------------

void AdsInappManager::RequestAdmobInterstitial() {
    // A loaded ad is kept, so calling this again is harmless and asks for nothing new.
    if (interstitial && interstitial->can_show_ad()) return;
    // The ad on screen stays there; its closed event asks for the next one.
    if (interstitial && interstitial->showing()) return;
    // One load at a time. The flag is set before the load starts and cleared by load_answer
    // whether the load succeeds or fails.
    if (isInterstitial1Loading) return;
    drop(interstitial);
    isInterstitial1Loading = true;
    record_load("interstitial");
    engine::InterstitialAd::load(world(), admobInterstitialID1, request(),
                                 load_answer<engine::InterstitialAd>({"interstitial", &AdsInappManager::interstitial,
                                                                      &AdsInappManager::interstitialRefreshMultiplier,
                                                                      &AdsInappManager::isInterstitial1Loading,
                                                                      &AdsInappManager::RequestAdmobInterstitial}));
}

bool AdsInappManager::IsInterstitialReady() const { return interstitial && interstitial->can_show_ad(); }

void AdsInappManager::ShowInterstitial(AdBreak where) {
    note("ShowInterstitial");
    if (families()) {
        // Under Families only the end of a level may bring an interstitial; at other breaks the
        // call is noted and nothing more happens.
        if (where != AdBreak::LevelComplete) return;
        const double now = world().time().real_time;
        // A negative time means none has been shown yet, so the first is not held back. After one
        // at 100 s, an ask at 250 s is refused, as 150 is below 180, and one at 280 s may go
        // ahead.
        if (last_interstitial_at_ >= 0.0 && now - last_interstitial_at_ < kFamiliesInterstitialGapSeconds) return;
    }
    // A second ask during the wait would show the same ad twice: the first one shows it.
    if (showing_interstitial_ && is_sequence_running(showing_interstitial_)) return;
    // Only an ad that is ready brings up the loading card. Otherwise the break passes without one,
    // and the request below prepares an ad for a later break.
    if (IsInterstitialReady()) {
        set_panel(loadingAdPanel, true);
        showing_interstitial_ = start_sequence(ShowingInterstitial());
    } else if (isAdmobInitialized) {
        RequestAdmobInterstitial();
    }
}

engine::Sequence AdsInappManager::ShowingInterstitial() {
    co_await engine::wait_real_seconds(kInterstitialCardSeconds);
    if (world().service<engine::AppStateNotifier>().away()) {
        // The app went away behind the card: nobody saw the break, and the return brings its own
        // app-open ad. An interstitial on top of that would be two ads in a row.
        set_panel(loadingAdPanel, false);
        co_return;
    }
    // Withheld before the show, so that the return to the foreground after this ad does not bring
    // an app-open ad on top.
    showAppOpenAd = false;
    // Checked again because the ad that was ready when the card went up may no longer be so a
    // second later.
    if (interstitial && interstitial->can_show_ad()) {
        record_ad("interstitial", "show");
        // Noted under both policies, though only Families reads it. The gap counts from the start
        // of the show, not from its close.
        last_interstitial_at_ = world().time().real_time;
        interstitial->show();  // the loading card stays up behind it
        co_return;
    }
    // The ad was lost during the wait: the card comes down and the short notice takes its place.
    set_panel(loadingAdPanel, false);
    no_ad_notice_ = start_sequence(HideNoAdPanel());
    // Nothing came on screen, so nothing will close and permit app-open ads again: do it here.
    start_sequence(PermitAppOpenAdShow());
}

// Shows the notice as well as hiding it: up at once, down after kNoAdNoticeSeconds.
engine::Sequence AdsInappManager::HideNoAdPanel() {
    // A newer notice takes over the panel and its time.
    if (no_ad_notice_ && is_sequence_running(no_ad_notice_)) stop_sequence(no_ad_notice_);
    set_panel(noAdAvailablePanel, true);
    co_await engine::wait_seconds(kNoAdNoticeSeconds);
    set_panel(noAdAvailablePanel, false);
}

void AdsInappManager::RegisterEventHandlers(const std::shared_ptr<engine::InterstitialAd>& ad) {
    engine::Ref<AdsInappManager> self(this);
    // Closing and failing to show end the same way. The handle is dropped before the request,
    // since RequestAdmobInterstitial returns early while it holds an ad that is showing or ready.
    // The lambda uses self unchecked, so both handlers check it first.
    auto ended = [self] {
        drop(self->interstitial);
        self->set_panel(self->loadingAdPanel, false);
        self->RequestAdmobInterstitial();
        self->start_sequence(self->PermitAppOpenAdShow());
    };
    ad->on_full_screen_closed.add([self, ended] {
        if (!self) return;
        self->record_ad("interstitial", "closed");
        ended();
    });
    ad->on_full_screen_failed.add([self, ended](const engine::AdError& error) {
        if (!self) return;
        self->record_failed("interstitial", "show", error.message);
        ended();
    });
}

// --- Rewarded -----------------------------------------------------------------------------------

void AdsInappManager::RequestAdmobRewardedAd() {
    if (rewardedAd && rewardedAd->can_show_ad()) return;
    if (rewardedAd && rewardedAd->showing()) return;  // closing it asks for the next one
    // Raised for the whole load and cleared by load_answer. FetchAndCheckRewardedAd reads it to
    // avoid starting a second load.
    isLoadingRewarded = true;
    drop(rewardedAd);
    record_load("rewarded");
    engine::RewardedAd::load(world(), admobRewardedID, request(),
                             load_answer<engine::RewardedAd>({"rewarded", &AdsInappManager::rewardedAd,
                                                              &AdsInappManager::rewardedRefreshMultiplier,
                                                              &AdsInappManager::isLoadingRewarded,
                                                              &AdsInappManager::RequestAdmobRewardedAd}));
}

void AdsInappManager::FetchAndCheckRewardedAd(const std::string& rewardID) {
    record(world(), "ad", {{"call", std::string("FetchAndCheckRewardedAd")}, {"reward", rewardID}});
    // A press while the wait runs would start a second wait and a second show.
    if (isWaitingForRewarded) return;
    // An ad that is ready is shown straight away, with no loading card and no wait.
    if (rewardedAd && rewardedAd->can_show_ad()) {
        ShowRewardedAd(rewardID);
        return;
    }
    if (isLoadingRewarded) return;
    // The card goes up before the load and the wait begin. Before the package is initialized no
    // load is started, but the wait still runs and ends with the notice if no ad has come.
    set_panel(loadingAdPanel, true);
    if (isAdmobInitialized && !isLoadingRewarded) RequestAdmobRewardedAd();
    waiting_for_rewarded_ = start_sequence(Wait5SecondsForRewardedAd(rewardID));
}

// The reward's name is taken by value: the sequence goes on after its caller has returned, and a
// reference could by then point to a string that is gone.
engine::Sequence AdsInappManager::Wait5SecondsForRewardedAd(std::string s) {
    isWaitingForRewarded = true;
    co_await engine::wait_seconds(kRewardedWaitSeconds);
    // The wait runs its full length even if the ad loads sooner. The flag and the card are cleared
    // before the outcome is decided, so both outcomes start from the same state.
    isWaitingForRewarded = false;
    set_panel(loadingAdPanel, false);
    if (rewardedAd && rewardedAd->can_show_ad())
        ShowRewardedAd(s);
    else
        no_ad_notice_ = start_sequence(HideNoAdPanel());
}

void AdsInappManager::ShowRewardedAd(const std::string& s) {
    // Remembers which reward this show is for, even when the ad turns out not to be ready.
    sName = s;
    if (!rewardedAd || !rewardedAd->can_show_ad()) {
        // Nothing will be shown, so no close event will come to permit app-open ads again.
        start_sequence(PermitAppOpenAdShow());
        return;
    }
    showAppOpenAd = false;
    record_ad("rewarded", "show");
    engine::Ref<AdsInappManager> self(this);
    // The reward only raises a flag. The Render hook from awake() lowers it at the end of the
    // frame, so whoever gives out the reward has to read it within that frame.
    rewardedAd->show([self](const engine::Reward&) {
        if (self) self->userGrantedReward = true;
    });
}

void AdsInappManager::RegisterEventHandlers(const std::shared_ptr<engine::RewardedAd>& ad) {
    engine::Ref<AdsInappManager> self(this);
    ad->on_full_screen_closed.add([self] {
        if (!self) return;
        self->record_ad("rewarded", "closed");
        // Dropped before the next request, so that the request does not mistake the ad just closed
        // for one still in use.
        drop(self->rewardedAd);
        self->RequestAdmobRewardedAd();
        self->set_panel(self->loadingAdPanel, false);
        // Showing it withheld app-open ads; nothing else would permit them again.
        self->start_sequence(self->PermitAppOpenAdShow());
    });
    ad->on_full_screen_failed.add([self](const engine::AdError& error) {
        if (!self) return;
        self->record_failed("rewarded", "show", error.message);
        self->start_sequence(self->PermitAppOpenAdShow());
    });
}

// --- App-open -----------------------------------------------------------------------------------

void AdsInappManager::RequestAppOpenAd() {
    if (appOpenAd && appOpenAd->showing()) return;  // closing it asks for the next one
    // There is no loading flag for this format, so two loads can overlap; hold() then decides
    // which ad is kept.
    drop(appOpenAd);
    record_load("app_open");
    engine::AppOpenAd::load(world(), admobAppOpenAdID, appOpenAdOrientation, request(),
                            load_answer<engine::AppOpenAd>({"app_open", &AdsInappManager::appOpenAd,
                                                            &AdsInappManager::appopenRefreshMultiplier, nullptr,
                                                            &AdsInappManager::RequestAppOpenAd}));
}

bool AdsInappManager::IsAdAvailableAppOpen() const { return appOpenAd && appOpenAd->can_show_ad(); }

void AdsInappManager::RegisterEventHandlers(const std::shared_ptr<engine::AppOpenAd>& ad) {
    engine::Ref<AdsInappManager> self(this);
    ad->on_full_screen_opened.add([self] {
        // Set when the ad has really opened, not when show() is called, and cleared when it
        // closes. ShowAdIfAvailable reads it to avoid a second show.
        if (self) self->isShowingAd = true;
    });
    ad->on_full_screen_closed.add([self] {
        if (!self) return;
        self->record_ad("app_open", "closed");
        drop(self->appOpenAd);
        self->isShowingAd = false;
        self->RequestAppOpenAd();
        self->start_sequence(self->PermitAppOpenAdShow());
    });
    ad->on_full_screen_failed.add([self](const engine::AdError& error) {
        if (!self) return;
        self->record_failed("app_open", "show", error.message);
        drop(self->appOpenAd);
        // A replacement is requested at once, without the growing delay, which applies to failed
        // loads only.
        self->RequestAppOpenAd();
    });
}

void AdsInappManager::OnAppStateChanged(engine::AppState state) {
    // Only coming to the foreground with an ad already loaded leads to a show; going to the
    // background does nothing.
    if (state == engine::AppState::Foreground && IsAdAvailableAppOpen()) ShowAdIfAvailable();
}

void AdsInappManager::ShowAdIfAvailable() {
    // Each condition alone is enough to refuse: the Families policy, the pause after another
    // full-screen ad, an app-open ad already up, or none ready.
    if (families() || !showAppOpenAd || isShowingAd || !IsAdAvailableAppOpen()) return;
    record_ad("app_open", "show");
    appOpenAd->show();
}

// Ends the pause after a full-screen ad. With a close at 10 s of game time, a return to the
// foreground at 12 s still shows nothing, and one after 13 s may show an app-open ad.
engine::Sequence AdsInappManager::PermitAppOpenAdShow() {
    co_await engine::wait_seconds(kAppOpenPauseSeconds);
    showAppOpenAd = true;
}

void AdsInappManager::RateUs() {
    note("RateUs");
    auto& platform = world().service<engine::Platform>();
    // The store address is built for Android only; on other platforms the call is noted and
    // nothing opens.
    if (platform.platform() != engine::PlatformKind::Android) return;
    open_behind_gate(world(), std::string(store_details_address) + url_escape(platform.application_identifier()));
}

void AdsInappManager::open_page(const std::array<std::string, 11>& table, const char* which) {
    // The cast to unsigned turns a negative selectStore into a huge number, so the single
    // comparison with 10 rejects values below the table as well as above it.
    const auto index = static_cast<unsigned>(static_cast<int>(selectStore));
    const std::string address = index <= 10u ? table[index] : std::string();
    if (address.empty()) engine::log_error(std::string(which) + ": no publisher account " + std::to_string(static_cast<int>(selectStore)));
    open_behind_gate(world(), address);
}

void AdsInappManager::MoreGames() {
    note("MoreGames");
    open_page(more_games_addresses, "MoreGames");
}

void AdsInappManager::PrivacyPolicy() {
    note("PrivacyPolicy");
    open_page(privacy_policy_addresses, "PrivacyPolicy");
}

// Covers the three formats that take the whole screen; banners do not count. The back action set
// up in awake() is active only while this is true.
bool AdsInappManager::full_screen_showing() const {
    return (interstitial && interstitial->showing()) || (rewardedAd && rewardedAd->showing()) ||
           (appOpenAd && appOpenAd->showing());
}

// Runs when the player goes back while the loading card is up. Either wait may be behind the card,
// so both are checked and stopped.
void AdsInappManager::give_up_wait() {
    if (showing_interstitial_ && is_sequence_running(showing_interstitial_)) {
        stop_sequence(showing_interstitial_);
        // Nothing came on screen, so nothing will close and permit app-open ads again: do it here.
        start_sequence(PermitAppOpenAdShow());
    }
    if (waiting_for_rewarded_ && is_sequence_running(waiting_for_rewarded_)) stop_sequence(waiting_for_rewarded_);
    // A stopped sequence never reaches the line that clears this flag, and left set it would make
    // FetchAndCheckRewardedAd ignore later presses.
    isWaitingForRewarded = false;
    set_panel(loadingAdPanel, false);
}

}  // namespace game
