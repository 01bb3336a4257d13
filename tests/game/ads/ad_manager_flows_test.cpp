// The ad manager behind the screens' requests: start-up, back-off, the banner views, the
// interstitial and rewarded flows, app-open ads and what the transcript says of them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/app_open_ad.h"
#include "engine/ads/app_state_notifier.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/mobile_ads.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

using engine::AdFormat;
using game::AdsInappManager;
using test::AdsFixture;

// --- Start-up -----------------------------------------------------------------------------------

TEST_F(AdsFixture, StartUpLogsEachAdapterAndRequestsOnSchedule) {
    // The adapters are set before initialise() because the manager starts on the first frame. One
    // ready adapter out of two is enough for isAdmobInitialized to turn true, which initialise()
    // waits for.
    net.adapters() = {{"Alpha", false, "", 0}, {"Beta", true, "", 0}};
    ads->usingMREC = true;
    engine::LogCapture log;
    initialise();
    EXPECT_TRUE(log.contains("Adapter: Alpha not ready.", engine::LogLevel::Error));
    // A ready adapter is the package's news, not a fault.
    EXPECT_TRUE(log.contains("Adapter: Beta is initialized.", engine::LogLevel::Info));
    EXPECT_FALSE(log.contains("Adapter: Beta is initialized.", engine::LogLevel::Error));
    EXPECT_TRUE(ads->isBannerShowing) << "the banner is wanted from the start";
    w.seconds(2.5);

    // The first recorded call is the zero point, so the offsets below are differences in real time
    // and don't depend on how many frames ran before it.
    const double t0 = net.calls().front().real_time;  // initialize
    // Gives the offset of the first load for one format and unit, or -1 when there was none. The
    // unit id is needed because the banner and the medium rectangle both load as AdFormat::Banner.
    auto first_load = [&](AdFormat f, const std::string& unit) {
        for (const auto& c : net.calls())
            if (c.call == "load" && c.format == f && c.unit_id == unit) return c.real_time - t0;
        return -1.0;
    };
    // A scheduled request can only run on a frame, so each offset is allowed three frames of
    // slack.
    const double frame = w.step() * 3;
    const double interstitial = first_load(AdFormat::Interstitial, ads->admobInterstitialID1);
    // A missing interstitial would give -1 and spoil the three differences below, so the test
    // stops here in that case.
    ASSERT_GE(interstitial, 0.0);
    // The other offsets are counted from the interstitial's request: banner after 0.5 s, medium
    // rectangle after 1 s, app-open after 2 s. The 2.5 s run above covers the last of them.
    EXPECT_NEAR(first_load(AdFormat::Banner, ads->admobBannerID) - interstitial, 0.5, frame);
    EXPECT_NEAR(first_load(AdFormat::Banner, ads->admobBannerMRECID) - interstitial, 1.0, frame);
    EXPECT_NEAR(first_load(AdFormat::AppOpen, ads->admobAppOpenAdID) - interstitial, 2.0, frame);
    EXPECT_EQ(net.call_count("load", AdFormat::Rewarded), 0) << "the first rewarded ad waits for a screen";
    EXPECT_FALSE(net.full_screen_showing()) << "no app-open ad at launch";
    EXPECT_TRUE(ads->IsAdAvailableAppOpen());
}

TEST_F(AdsFixture, EveryRequestIsChildSafeAndNonPersonalised) {
    initialise();
    const engine::RequestConfiguration& c = engine::MobileAds::request_configuration(w.world());
    EXPECT_EQ(c.tag_for_child_directed_treatment, engine::AdTag::True);
    EXPECT_EQ(c.tag_for_under_age_of_consent, engine::AdTag::True);
    EXPECT_EQ(c.max_ad_content_rating, "G");
    // Start-up requests no rewarded ad, so one is asked for by hand to bring that format into the
    // check.
    ads->FetchAndCheckRewardedAd("coins");
    // Set only after initialisation, so the start-up schedule holds no medium rectangle and the
    // direct request below is its one load. Setting it earlier would add a sixth load to the five
    // counted at the end.
    ads->usingMREC = true;
    ads->RequestAdmobMREC();
    w.seconds(2.5);
    int loads = 0;
    // The loads are read from the transcript, not from the network's own call list, so this also
    // proves that the tags are written down with each request.
    for (const auto* e : transcript.all("ad")) {
        if (e->text("what") != "load") continue;
        ++loads;
        for (const char* tag : {"child_directed", "under_age_of_consent", "non_personalized"}) {
            // A missing tag is a null pointer and must end the test before the dereference. A tag
            // of another type would make std::get throw.
            const auto* v = e->field(tag);
            ASSERT_NE(v, nullptr) << e->text("format") << " " << tag;
            EXPECT_TRUE(std::get<bool>(*v)) << e->text("format") << " " << tag;
        }
        EXPECT_EQ(e->text("max_ad_content_rating"), "G");
        EXPECT_EQ(e->field("after"), nullptr) << "only retries say when";
    }
    EXPECT_EQ(loads, 5) << "interstitial, rewarded, mrec, banner, app-open";
}

// Without a ready adapter the flag stays false, so initialise() would time out here. The test runs
// a fixed 3 s instead, which is longer than the whole start-up schedule.
TEST_F(AdsFixture, NoReadyAdapterRequestsNothingButAShownBanner) {
    net.adapters() = {{"Alpha", false, "", 0}, {"Beta", false, "", 0}};
    engine::LogCapture log;
    w.seconds(3.0);
    EXPECT_TRUE(log.contains("Adapter: Alpha not ready.", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("Adapter: Beta not ready.", engine::LogLevel::Error));
    EXPECT_FALSE(ads->isAdmobInitialized);
    ads->ShowInterstitial();
    ads->FetchAndCheckRewardedAd("coins");
    // The rewarded wait lasts 5 s and runs its course even though no load was started. After 6 s
    // it is over and its notice is up.
    w.seconds(6.0);
    EXPECT_EQ(net.call_count("load"), 0);
    EXPECT_TRUE(no_ad_panel()) << "the rewarded wait ends in the notice";
    // ShowBanner doesn't depend on isAdmobInitialized: with no view present it loads one within
    // the call, so the count is checked without running a frame.
    ads->ShowBanner();
    EXPECT_EQ(net.call_count("load", AdFormat::Banner), 1);
}

// --- Back-off -----------------------------------------------------------------------------------

TEST(AdsBackoff, DoublesFromFourUpToTwoHundredFiftySix) {
    // The exponent starts at 2, so index 0 gives 2^2 = 4 and index 6 gives 2^8 = 256. Indexes 7
    // and 8 pass exponents 9 and 10, which would be 512 and 1024 without the ceiling.
    const std::vector<double> expected = {4, 8, 16, 32, 64, 128, 256, 256, 256};
    for (int k = 0; k < static_cast<int>(expected.size()); ++k)
        EXPECT_EQ(AdsInappManager::backoff_seconds(k + 2), expected[static_cast<std::size_t>(k)]) << "exponent " << k + 2;
}

// Every format fails nine times, succeeds once and fails again: the delays run 4..256, stay at
// 256, and start from 4 after the success.
TEST_F(AdsFixture, EveryFormatBacksOffAndASuccessResetsIt) {
    // Set before start-up so that the medium rectangle's request is scheduled with the others and
    // fails along with them.
    ads->usingMREC = true;
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        net.behaviour(f).fill = false;
    initialise();
    ads->FetchAndCheckRewardedAd("coins");
    // The delays add up to 252 + 768 = 1020 s. The extra 3 s cover the staggered start-up
    // requests, the last of which comes 2 s after the interstitial's.
    w.seconds(4 + 8 + 16 + 32 + 64 + 128 + 256 * 3 + 3);
    const std::vector<double> climb = {4, 8, 16, 32, 64, 128, 256, 256, 256};
    const char* formats[] = {"banner", "mrec", "interstitial", "rewarded", "app_open"};
    for (const char* f : formats) {
        const auto delays = retry_delays(f);
        ASSERT_GE(delays.size(), climb.size()) << f;
        // Only the first nine delays are compared, because a format that started early may have
        // failed a tenth time by now.
        EXPECT_EQ(std::vector<double>(delays.begin(), delays.begin() + 9), climb) << f;
    }
    EXPECT_EQ(ads->bannerView, nullptr) << "a failed view is destroyed";
    EXPECT_EQ(ads->bannerMREC, nullptr);

    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        net.behaviour(f).fill = true;
    // Each format has a retry pending with a delay of at most 256 s, so 257 s is enough for all of
    // them to load once.
    w.seconds(257);
    ASSERT_TRUE(ads->bannerView && ads->bannerMREC && ads->interstitial && ads->rewardedAd && ads->appOpenAd);
    for (int* m : {&ads->bannerRefreshMultiplier, &ads->mrecRefreshMultiplier, &ads->interstitialRefreshMultiplier,
                   &ads->rewardedRefreshMultiplier, &ads->appopenRefreshMultiplier})
        EXPECT_EQ(*m, 1);

    transcript.record("mark");
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        net.behaviour(f).fill = false;
    // The loaded full-screen ads are made stale before they are asked for again. The two banner
    // views need no such step, since a new request replaces an existing view.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) net.expire_loaded(f);
    ads->RequestAdmobBanner();
    ads->RequestAdmobMREC();
    ads->RequestAdmobInterstitial();
    ads->RequestAdmobRewardedAd();
    ads->RequestAppOpenAd();
    w.frames(3);
    // The transcript still holds the whole climb to 256, so only the last delay tells whether the
    // success brought the back-off down to 4.
    for (const char* f : formats) EXPECT_EQ(retry_delays(f).back(), 4.0) << f;
}

TEST_F(AdsFixture, APendingRetryIsNeverCancelledAndReplacesTheBanner) {
    // One failure is queued, so only the first banner load fails and later ones follow the
    // format's normal behaviour.
    net.queue_load_outcomes(AdFormat::Banner, {false});
    ads->ShowBanner();
    w.frames(3);
    ASSERT_EQ(retry_delays("banner"), std::vector<double>{4.0});
    ads->ShowBanner();  // a direct request in the meantime
    w.frames(3);
    // The test keeps its own handle on this view, to ask later whether it was destroyed once the
    // manager holds another one.
    const auto direct = ads->bannerView;
    ASSERT_TRUE(direct && direct->visible());
    w.seconds(4.5);
    EXPECT_TRUE(direct->destroyed()) << "the retry still came and replaced it";
    ASSERT_TRUE(ads->bannerView);
    EXPECT_NE(ads->bannerView, direct);
}

TEST_F(AdsFixture, ARetryLeavesAnInterstitialOnScreenAlone) {
    // The start-up request takes the queued failure, which sets a retry 4 s later. The direct
    // request that follows then succeeds, so the retry comes due with an ad already present.
    net.queue_load_outcomes(AdFormat::Interstitial, {false});
    initialise();
    w.frames(3);
    ASSERT_EQ(retry_delays("interstitial"), std::vector<double>{4.0});
    ads->RequestAdmobInterstitial();
    w.frames(3);
    ASSERT_TRUE(ads->IsInterstitialReady());
    ads->ShowInterstitial();
    w.seconds(1.2);
    ASSERT_TRUE(net.full_screen_showing());
    // The ad came up about 1 s after the ask, and 1.2 + 3.5 = 4.7 s have now passed since then, so
    // the 4 s retry has come due with the ad on screen.
    w.seconds(3.5);  // the retry is due meanwhile
    EXPECT_TRUE(net.full_screen_showing());
    // The retry must not destroy the ad being watched, or its closing would reach an ad that is
    // gone.
    EXPECT_EQ(net.call_count("destroy", AdFormat::Interstitial), 0);
}

// --- Banner views -------------------------------------------------------------------------------

TEST_F(AdsFixture, ShowBannerBeforeInitialisationIsReplacedByTheScheduledRequest) {
    // Initialisation takes 0.3 s here, so after one frame the manager has started but has no
    // answer yet. ShowBanner falls into that gap.
    net.initialization_latency = {0.3, 1};
    w.frame();
    ads->ShowBanner();
    const auto early = ads->bannerView;
    ASSERT_TRUE(early);
    EXPECT_EQ(net.call_count("load", AdFormat::Banner), 1) << "loaded at once";
    EXPECT_FALSE(ads->isAdmobInitialized);
    // The answer comes after 0.3 s and the scheduled banner request 0.5 s later. The last 0.1 s is
    // slack for the load.
    w.seconds(0.3 + 0.5 + 0.1);
    EXPECT_TRUE(early->destroyed());
    ASSERT_TRUE(ads->bannerView);
    EXPECT_NE(ads->bannerView, early);
    EXPECT_TRUE(ads->bannerView->visible());
}

TEST_F(AdsFixture, HiddenBannerStaysHiddenOnEveryLoadUntilShown) {
    // A slow load lets HideBanner arrive while the view is still loading, so the wish has to be
    // applied when the load ends.
    net.behaviour(AdFormat::Banner).latency = {0.2, 1};
    w.frame();
    ads->ShowBanner();
    ads->HideBanner();
    w.seconds(0.3);
    ASSERT_TRUE(ads->bannerView->loaded());
    EXPECT_FALSE(ads->bannerView->visible());
    w.seconds(1.0);  // the request after initialisation has loaded a new view
    EXPECT_EQ(net.call_count("load", AdFormat::Banner), 2);
    EXPECT_FALSE(ads->bannerView->visible());
    ads->ShowBanner();
    EXPECT_TRUE(ads->bannerView->visible());
    // A request replaces the view. The wish to show belongs to the manager, not to the view, so
    // the new one comes up visible without another ShowBanner.
    ads->RequestAdmobBanner();
    w.seconds(0.3);
    EXPECT_TRUE(ads->bannerView->visible());
}

TEST_F(AdsFixture, BannerViewsTakeTheirSizesAndAnchors) {
    // These fields are read when a view is created, so they are set before initialisation.
    // Changing one later has no effect on an existing view, which is why a new request follows the
    // change of isUsingAdaptiveBanner below.
    ads->usingMREC = true;
    ads->isUsingAdaptiveBanner = true;
    ads->selectAdmobAdPosition = engine::AdAnchor::Top;
    ads->MRECBannerPosition = engine::AdAnchor::BottomRight;
    initialise();
    ads->ShowMREC();
    w.seconds(1.2);
    ASSERT_TRUE(ads->bannerView && ads->bannerMREC);
    EXPECT_EQ(ads->bannerView->size().kind(), engine::AdSize::Kind::FullWidthAdaptive);
    EXPECT_EQ(ads->bannerView->position().anchor, engine::AdAnchor::Top);
    EXPECT_TRUE(ads->bannerMREC->size().is_medium_rectangle());
    EXPECT_EQ(ads->bannerMREC->position().anchor, engine::AdAnchor::BottomRight);
    EXPECT_TRUE(ads->bannerMREC->visible()) << "wished for before it loaded";
    ads->isUsingAdaptiveBanner = false;
    ads->RequestAdmobBanner();
    // The view is created inside the request, so its size can be read before any frame runs or the
    // load ends.
    EXPECT_EQ(ads->bannerView->size(), engine::AdSize::banner());
}

// --- Interstitial -------------------------------------------------------------------------------

TEST_F(AdsFixture, InterstitialWithNothingReadyShowsNothingAndWithholdsNothing) {
    // With a latency of 10 s the interstitial is still loading through all the checks below, so
    // neither ask finds one ready.
    net.behaviour(AdFormat::Interstitial).latency = {10.0, 1};
    ads->ShowInterstitial();  // before initialisation: nothing at all
    initialise();
    ads->ShowInterstitial();
    EXPECT_FALSE(loading_panel());
    w.seconds(4.0);
    EXPECT_FALSE(loading_panel());
    EXPECT_FALSE(no_ad_panel());
    EXPECT_FALSE(net.full_screen_showing());
    // An ask that finds nothing starts no wait and leaves this flag alone, so app-open ads stay
    // permitted.
    EXPECT_TRUE(ads->showAppOpenAd);
    EXPECT_EQ(net.call_count("load", AdFormat::Interstitial), 1) << "the load in flight is not doubled";
}

// Two clocks are at work: the wait of 1 s before the ad runs on real time, while the 3 s before
// app-open ads are permitted again run on game time. A time scale of 0 tells them apart.
TEST_F(AdsFixture, InterstitialOnThePauseScreenRunsOnRealTime) {
    initialise();
    w.frames(3);
    ASSERT_TRUE(ads->IsInterstitialReady());
    w->time().time_scale = 0.0f;
    ads->ShowInterstitial();
    ads->ShowInterstitial();  // a second ask during the wait changes nothing
    EXPECT_TRUE(loading_panel());
    // The checks stand on both sides of the 1 s wait, at 0.9 s and at 1.1 s. App-open ads are
    // withheld only from the moment the ad is shown, not from the ask.
    w.seconds(0.9);
    EXPECT_FALSE(net.full_screen_showing());
    EXPECT_TRUE(ads->showAppOpenAd);
    w.seconds(0.2);
    ASSERT_TRUE(net.full_screen_showing());
    EXPECT_FALSE(ads->showAppOpenAd);
    EXPECT_TRUE(loading_panel()) << "it stays up behind the ad";
    EXPECT_EQ(net.call_count("show", AdFormat::Interstitial), 1);

    ASSERT_TRUE(net.close_full_screen());
    w.frames(3);
    EXPECT_FALSE(loading_panel());
    EXPECT_EQ(net.call_count("load", AdFormat::Interstitial), 2) << "the next one is asked for at once";
    w.seconds(10.0);
    EXPECT_FALSE(ads->showAppOpenAd) << "the 3 s run on game time";
    w->time().time_scale = 1.0f;
    // Game time starts to count only now: at 2.8 s the flag is still down, and at 3.1 s the 3 s
    // are over.
    w.seconds(2.8);
    EXPECT_FALSE(ads->showAppOpenAd);
    w.seconds(0.3);
    EXPECT_TRUE(ads->showAppOpenAd);
    EXPECT_EQ(ad_whats("interstitial"), (std::vector<std::string>{"load", "loaded", "show", "closed", "load", "loaded"}));
}

// Being ready at the ask isn't enough: the ad is checked again when the wait ends, and one that
// expired in between gives the notice in place of the ad.
TEST_F(AdsFixture, InterstitialThatExpiresDuringTheWaitGivesTheNotice) {
    initialise();
    w.frames(3);
    ads->ShowInterstitial();
    w.seconds(0.5);
    net.expire_loaded(AdFormat::Interstitial);
    w.seconds(0.6);
    EXPECT_FALSE(net.full_screen_showing());
    EXPECT_FALSE(loading_panel());
    EXPECT_TRUE(no_ad_panel());
    EXPECT_FALSE(ads->showAppOpenAd);
    // The wait ended at 1 s, so the notice has been up for about 1.3 s at the first check and 1.7
    // s at the second, on either side of its 1.5 s.
    w.seconds(1.2);
    EXPECT_TRUE(no_ad_panel());
    w.seconds(0.4);
    EXPECT_FALSE(no_ad_panel()) << "1.5 s of game time";
    // That makes 4.2 s since the ask, or 3.2 s since the wait ended, just past the 3 s for which
    // app-open ads are withheld.
    w.seconds(1.5);
    EXPECT_TRUE(ads->showAppOpenAd) << "nothing came on screen, so app-open ads are permitted again";
}

// A failed show is treated like a closed ad: the panel goes, the ad is destroyed, the next one is
// requested and app-open ads return 3 s later.
TEST_F(AdsFixture, InterstitialThatFailsToShowIsReplaced) {
    net.behaviour(AdFormat::Interstitial).show_error = engine::AdError{engine::ad_error_code::internal, "broken", "t"};
    initialise();
    w.frames(3);
    const auto first = ads->interstitial;
    ads->ShowInterstitial();
    w.seconds(1.2);
    EXPECT_FALSE(loading_panel());
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(net.call_count("load", AdFormat::Interstitial), 2);
    w.seconds(3.1);
    EXPECT_TRUE(ads->showAppOpenAd);
}

// --- Rewarded -----------------------------------------------------------------------------------

TEST_F(AdsFixture, RewardedPressedTwiceWhileLoadingWaitsOnceAndShowsAtTheEnd) {
    // The load takes 2 s and the wait 5 s, so the ad is ready long before the wait ends and the
    // test can see that it isn't shown early.
    net.behaviour(AdFormat::Rewarded).latency = {2.0, 1};
    initialise();
    ads->FetchAndCheckRewardedAd("coins");
    EXPECT_TRUE(loading_panel());
    EXPECT_TRUE(ads->isLoadingRewarded);
    ads->FetchAndCheckRewardedAd("coins");
    EXPECT_EQ(net.call_count("load", AdFormat::Rewarded), 1);
    w.seconds(2.5);
    ASSERT_TRUE(ads->rewardedAd && ads->rewardedAd->can_show_ad()) << "loaded during the wait";
    ads->FetchAndCheckRewardedAd("coins");  // still waiting: not shown early either
    // The checks at 4.8 s and 5.1 s after the first press stand on both sides of the 5 s wait.
    // Later presses neither restart it nor add a second show.
    w.seconds(2.3);
    EXPECT_FALSE(net.full_screen_showing());
    EXPECT_TRUE(ads->isWaitingForRewarded);
    w.seconds(0.3);
    EXPECT_TRUE(net.full_screen_showing());
    EXPECT_FALSE(loading_panel());
    EXPECT_FALSE(no_ad_panel());
    EXPECT_EQ(net.call_count("show", AdFormat::Rewarded), 1);
    EXPECT_EQ(ads->sName, "coins");
    EXPECT_FALSE(ads->showAppOpenAd);
}

TEST_F(AdsFixture, RewardedMissingAtTheEndOfTheWaitGivesTheNotice) {
    // With no fill the first load and the retry after 4 s both fail, so the wait ends with nothing
    // to show.
    net.behaviour(AdFormat::Rewarded).fill = false;
    initialise();
    ads->FetchAndCheckRewardedAd("coins");
    w.seconds(5.1);
    EXPECT_FALSE(loading_panel());
    EXPECT_TRUE(no_ad_panel());
    EXPECT_FALSE(ads->isWaitingForRewarded);
}

// Sees the reward flag in every frame's update, as a screen granting the reward would.
struct RewardProbe : engine::Component {
    // Tested before each use, because a Ref turns false once its object is destroyed.
    engine::Ref<AdsInappManager> ads;
    int frames_granted = 0;
    void update() override {
        if (ads && ads->userGrantedReward) ++frames_granted;
    }
};

TEST_F(AdsFixture, RewardFlagLastsOneFrameAndClosingPermitsAppOpenAgain) {
    // The reward is earned after 1 s of watching, inside the 1.5 s run below and before the ad is
    // closed.
    net.behaviour(AdFormat::Rewarded).watch_seconds = 1.0;
    auto* probe = w->create("Probe")->add_component<RewardProbe>();
    probe->ads = engine::Ref<AdsInappManager>(ads);
    initialise();
    // No rewarded ad is requested at start-up. Loading one first lets FetchAndCheckRewardedAd take
    // the path that shows at once, without the 5 s wait.
    ads->RequestAdmobRewardedAd();
    w.frames(3);
    ads->FetchAndCheckRewardedAd("star");
    ASSERT_TRUE(net.full_screen_showing()) << "a ready ad is shown at once";
    EXPECT_FALSE(loading_panel());
    w.seconds(1.5);
    // Exactly one frame: at zero a screen would miss the reward, and at two or more it would grant
    // the reward again.
    EXPECT_EQ(probe->frames_granted, 1);
    EXPECT_FALSE(ads->userGrantedReward);
    const auto watched = ads->rewardedAd;
    ASSERT_TRUE(net.close_full_screen());
    w.frames(3);
    EXPECT_TRUE(watched->destroyed());
    EXPECT_EQ(net.call_count("load", AdFormat::Rewarded), 2) << "the next one is asked for";
    EXPECT_FALSE(ads->showAppOpenAd);
    w.seconds(3.1);
    EXPECT_TRUE(ads->showAppOpenAd);
    EXPECT_EQ(ad_whats("rewarded"), (std::vector<std::string>{"load", "loaded", "show", "closed", "load", "loaded"}));
}

// --- App-open -----------------------------------------------------------------------------------

TEST_F(AdsFixture, AppOpenAdShowsOnReturnOnceAtATime) {
    initialise();
    // The app-open request comes 2 s after the interstitial's, so 2.5 s leave time for the load.
    w.seconds(2.5);
    ASSERT_TRUE(ads->IsAdAvailableAppOpen());
    auto& notifier = w->service<engine::AppStateNotifier>();
    notifier.notify(engine::AppState::Background);
    w.frames(2);
    EXPECT_FALSE(net.full_screen_showing()) << "going away shows nothing";
    notifier.notify(engine::AppState::Foreground);
    w.frames(3);
    ASSERT_TRUE(net.full_screen_showing());
    EXPECT_TRUE(ads->isShowingAd);
    // Leaving and returning while the ad is up must not show another. isShowingAd is true
    // throughout, and the count of shows stays at 1.
    notifier.notify(engine::AppState::Background);
    w.frames(2);
    notifier.notify(engine::AppState::Foreground);
    w.frames(3);
    EXPECT_EQ(net.call_count("show", AdFormat::AppOpen), 1);
    ASSERT_TRUE(net.close_full_screen());
    w.frames(3);
    EXPECT_FALSE(ads->isShowingAd);
    EXPECT_EQ(net.call_count("load", AdFormat::AppOpen), 2);
    EXPECT_EQ(ad_whats("app_open"), (std::vector<std::string>{"load", "loaded", "show", "closed", "load", "loaded"}));
}

TEST_F(AdsFixture, NoAppOpenAdOnTheReturnFromAnInterstitial) {
    initialise();
    w.seconds(2.5);
    ASSERT_TRUE(ads->IsAdAvailableAppOpen() && ads->IsInterstitialReady());
    ads->ShowInterstitial();
    w.seconds(1.2);
    ASSERT_TRUE(net.close_full_screen());
    // One second after closing is still inside the 3 s in which app-open ads are withheld.
    w.seconds(1.0);
    EXPECT_EQ(net.call_count("show", AdFormat::AppOpen), 0);
    // An app-open ad is still loaded, so the count of zero above comes from the withholding and
    // not from a lack of ads.
    EXPECT_TRUE(ads->IsAdAvailableAppOpen());
}

}  // namespace
