/*
 * Takes interstitial, rewarded and app open ads on an offline network from load to close, along
 * with the ways each step can fail. A load hands its callback either an ad or an error on a later
 * frame, and the caller holds the ad, attaches its handlers and shows it once. Showing, closing
 * and destroying change the overlay at once, but the events they cause reach the handlers only as
 * later frames run, so the tests step the world before they compare the journal. One full-screen
 * ad can be up at a time, and a rewarded ad pays out when its watch time ends.
 */
#include <gtest/gtest.h>

#include "engine/ads/app_open_ad.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"
#include "tests/engine/ads/ads_fixture.h"

namespace {

using namespace engine;
using ads_test::AdsTest;
using ads_test::Journal;

class FullScreenTest : public AdsTest {
protected:
    // Steps frames until the ad arrives and returns null if none has come after 600, so callers
    // assert on the result. The callback writes to a local by reference, so a latency set for
    // these helpers has to fit within that wait. Handlers go on after the load, which is why the
    // journal starts with the events of show.
    std::shared_ptr<InterstitialAd> load_interstitial(const std::string& unit = "unit-inter") {
        std::shared_ptr<InterstitialAd> held;
        InterstitialAd::load(w.world(), unit, {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) {
            held = std::move(ad);
        });
        w.until([&] { return held != nullptr; }, 600);
        if (held) watch(*held);
        return held;
    }
    std::shared_ptr<RewardedAd> load_rewarded() {
        std::shared_ptr<RewardedAd> held;
        RewardedAd::load(w.world(), "unit-rewarded", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>) {
            held = std::move(ad);
        });
        w.until([&] { return held != nullptr; }, 600);
        if (held) watch(*held);
        return held;
    }
    // Returns a copy, so an overlay fetched while the ad was up still gives its close button's
    // place later, even once the ad is gone.
    std::optional<AdOverlay> full_screen_overlay() const {
        for (const auto& o : net.visible_overlays())
            if (o.full_screen) return o;
        return std::nullopt;
    }
};

TEST_F(FullScreenTest, InterstitialLoadShowAndCloseByTap) {
    watch_app_state();
    bool called = false;
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::load(w.world(), "unit-inter", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError> e) {
        called = true;
        EXPECT_FALSE(e.has_value());
        ad = std::move(a);
    });
    EXPECT_FALSE(called);
    w.frame();
    ASSERT_TRUE(ad);
    watch(*ad);
    EXPECT_TRUE(ad->can_show_ad());

    // show puts the ad up and uses it up within the call; opened and the rest are still to come,
    // which is why the journal is empty here.
    ad->show();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(ad->can_show_ad());
    auto o = full_screen_overlay();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->label, "Test ad");
    EXPECT_EQ(o->detail, "interstitial");
    EXPECT_EQ(o->rect.size, glm::vec2(1280, 720));
    ASSERT_TRUE(o->close_button);
    EXPECT_TRUE(net.captures_pointer());

    w.frames(2);
    EXPECT_EQ(journal, (Journal{"opened", "background", "impression", "paid"}));
    w.seconds(30.0);  // stays open until closed
    ASSERT_TRUE(full_screen_overlay());

    journal.clear();
    tap({640, 360});  // the ad body, not its close button
    EXPECT_EQ(journal, (Journal{"clicked"}));
    EXPECT_TRUE(net.full_screen_showing());

    journal.clear();
    const PixelRect close = *o->close_button;
    tap(close.min + close.size * 0.5f);
    EXPECT_FALSE(net.full_screen_showing());
    EXPECT_FALSE(full_screen_overlay());
    w.frames(2);
    EXPECT_EQ(journal, (Journal{"foreground", "closed"}));

    journal.clear();
    // An ad can be shown once. The second attempt fails through an event, not in the call, and
    // still counts as a show: two shows below, but one close.
    ad->show();
    w.frame();
    EXPECT_EQ(journal, (Journal{"show failed " + std::to_string(ad_error_code::ad_reused)}));
    EXPECT_EQ(net.call_count("show", AdFormat::Interstitial, "unit-inter"), 2);
    EXPECT_EQ(net.call_count("close", AdFormat::Interstitial), 1);
}

TEST_F(FullScreenTest, RewardedGrantsItsRewardWhenWatchedThenCloses) {
    net.behaviour(AdFormat::Rewarded).watch_seconds = 2.0;
    net.behaviour(AdFormat::Rewarded).reward = {"stars", 3};
    auto ad = load_rewarded();
    ASSERT_TRUE(ad);
    w->time().time_scale = 0.0f;  // shown on the pause screen: the watch runs in real time
    std::vector<Reward> rewards;
    ad->show([&](const Reward& r) {
        rewards.push_back(r);
        journal.push_back("earned");
    });
    w.frame();
    auto o = full_screen_overlay();
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->close_button);  // nothing to close until watched
    EXPECT_GT(o->seconds_to_reward, 1.5);

    // The watch lasts 2 s. The frame above and these 1.5 s fall short of it; the next 0.6 s carry
    // it past the end, where the reward and the close button come together.
    w.seconds(1.5);
    EXPECT_TRUE(rewards.empty());
    w.seconds(0.6);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, "stars");
    EXPECT_EQ(rewards[0].amount, 3);
    ASSERT_TRUE(full_screen_overlay()->close_button);

    // The result tells whether there was an ad to close, so the same call after the ad has gone
    // gives false.
    EXPECT_TRUE(net.close_full_screen());
    w.frame();
    EXPECT_EQ(journal, (Journal{"opened", "impression", "paid", "earned", "closed"}));
    EXPECT_FALSE(net.close_full_screen());
}

TEST_F(FullScreenTest, EveryFormatOffersItsCloseButtonWithinFiveSecondsWhateverTheWatchTime) {
    // A behaviour asking for a half-minute rewarded watch is held to the cap.
    net.behaviour(AdFormat::Rewarded).watch_seconds = 30.0;
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        SCOPED_TRACE(std::string(ad_format_name(format)));
        std::shared_ptr<FullScreenAd> ad;
        bool earned = false;
        if (format == AdFormat::Interstitial) {
            ad = load_interstitial();
        } else if (format == AdFormat::Rewarded) {
            ad = load_rewarded();
        } else {
            AppOpenAd::load(w.world(), "unit-open", {}, [&](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError>) { ad = a; });
            w.frame();
        }
        ASSERT_TRUE(ad);
        // show belongs to the concrete types and the rewarded one takes a reward handler, so the
        // ad is cast back; just one of the casts fits.
        if (auto r = std::dynamic_pointer_cast<RewardedAd>(ad)) r->show([&](const Reward&) { earned = true; });
        else if (auto i = std::dynamic_pointer_cast<InterstitialAd>(ad)) i->show();
        else std::dynamic_pointer_cast<AppOpenAd>(ad)->show();
        w.frame();
        // Counted from one frame after show. The 10 s limit makes a button that never comes fail
        // the check below instead of looping for ever, and the 0.05 s there allows for the clock
        // moving in whole frames.
        const double opened = w->time().real_time;
        while (!full_screen_overlay()->close_button && w->time().real_time - opened < 10.0) w.frame();
        EXPECT_LE(w->time().real_time - opened, max_close_delay_seconds + 0.05);
        ASSERT_TRUE(full_screen_overlay()->close_button);
        // The reward has been granted by the time the button appears, so the cap shortens the
        // watch itself and does not merely let the child leave early.
        EXPECT_EQ(earned, format == AdFormat::Rewarded);  // watched to the (capped) end
        EXPECT_TRUE(net.captures_pointer());
        EXPECT_TRUE(net.close_full_screen());
        w.frames(2);
    }
}

TEST_F(FullScreenTest, TheCloseButtonIsThumbSizedInTheTopLeftOfAnEmptyScreenAndScalesWithTheShorterSide) {
    struct Case {
        glm::vec2 screen;
        float density;
        float min_side;
    };
    // 1280x720 at 1 and 2 pixels per dp, a portrait phone, a screen twice as large.
    for (const Case c : {Case{{1280, 720}, 1.0f, 96}, Case{{1280, 720}, 2.0f, 96}, Case{{720, 1280}, 2.0f, 96},
                         Case{{2560, 1440}, 2.0f, 192}}) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " @" +
                     std::to_string(c.density));
        w->service<Screen>().size = c.screen;
        net.density = c.density;
        auto ad = load_interstitial();
        ASSERT_TRUE(ad);
        ad->show();
        // Read with no frame since show: an interstitial has its button from the start. Its size
        // goes by the shorter side and not by density: 720 px asks for at least 96 at both
        // densities, 1440 px for 192. The upper bound is a fifth of that side, 144 and 288 px.
        const PixelRect close = full_screen_overlay()->close_button.value();
        EXPECT_GE(close.size.x, c.min_side);
        EXPECT_EQ(close.size.x, close.size.y);
        EXPECT_LE(close.size.x, std::min(c.screen.x, c.screen.y) * 0.2f);  // big, not a wall
        EXPECT_LE(close.min.x + close.size.x, c.screen.x * 0.5f);
        EXPECT_LE(close.min.y + close.size.y, c.screen.y * 0.5f);
        EXPECT_GE(close.min.x, 0.0f);
        EXPECT_GE(close.min.y, 0.0f);
        // Its whole square takes the tap.
        tap(close.min + close.size - glm::vec2(1.0f));
        EXPECT_FALSE(net.full_screen_showing());
        w.seconds(tap_guard_seconds);
    }
}

TEST_F(FullScreenTest, RewardedClosedBeforeTheEndGrantsNothing) {
    net.behaviour(AdFormat::Rewarded).watch_seconds = 2.0;
    auto ad = load_rewarded();
    ASSERT_TRUE(ad);
    int earned = 0;
    ad->show([&](const Reward&) { ++earned; });
    w.seconds(1.0);
    // The network can close the ad before it offers a close button. That happens 1 s into a 2 s
    // watch, and the 3 s that follow pass the point where the reward would have been due, so a
    // countdown left running would show up.
    net.close_full_screen();
    w.seconds(3.0);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(journal.back(), "closed");
}

TEST_F(FullScreenTest, FailedLoadsAnswerAfterTheirLatencyWithTheConfiguredError) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        SCOPED_TRACE(std::string(ad_format_name(format)));
        // A world of its own for each format keeps the failing behaviour and the clock from
        // carrying over to the next.
        test::TestWorld world;
        auto& network = world->service<OfflineAdNetwork>();
        AdBehaviour& b = network.behaviour(format);
        b.fill = false;
        b.load_error = {{ad_error_code::network_error, "Offline.", "test"}};
        b.latency = {0.5, 1};
        int calls = 0;
        // Starts as true so that only a callback handing over a null ad can turn it false.
        bool got_ad = true;
        std::optional<LoadAdError> error;
        auto cb = [&](auto ad, std::optional<LoadAdError> e) {
            ++calls;
            got_ad = ad != nullptr;
            error = e;
        };
        if (format == AdFormat::Interstitial) InterstitialAd::load(world.world(), "u", {}, cb);
        if (format == AdFormat::Rewarded) RewardedAd::load(world.world(), "u", {}, cb);
        if (format == AdFormat::AppOpen) AppOpenAd::load(world.world(), "u", {}, cb);
        world.seconds(0.45);
        EXPECT_EQ(calls, 0);
        world.seconds(0.1);
        ASSERT_EQ(calls, 1);
        EXPECT_FALSE(got_ad);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, ad_error_code::network_error);
        EXPECT_EQ(error->message, "Offline.");
        EXPECT_TRUE(network.visible_overlays().empty());
    }
}

TEST_F(FullScreenTest, AppOpenAdExpiresAfterFourHoursByDefault) {
    test::TestWorld slow(60.0f);  // one-minute frames
    std::shared_ptr<AppOpenAd> ad;
    AppOpenAd::load(slow.world(), "unit-open", AdOrientation::Portrait, {},
                    [&](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError>) { ad = std::move(a); });
    slow.frame();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->orientation(), AdOrientation::Portrait);
    // A frame is a minute, so four hours are 240 frames. At 238 frames after the ad arrived it can
    // still be shown; two more bring it to 240, where it no longer can.
    slow.frames(238);
    EXPECT_TRUE(ad->can_show_ad());
    slow.frames(2);
    EXPECT_FALSE(ad->can_show_ad());

    std::vector<int> failures;
    ad->on_full_screen_failed.add([&](const AdError& e) { failures.push_back(e.code); });
    ad->show();
    slow.frame();
    EXPECT_EQ(failures, (std::vector<int>{ad_error_code::ad_expired}));
    EXPECT_FALSE(slow->service<OfflineAdNetwork>().full_screen_showing());
}

TEST_F(FullScreenTest, AppOpenAdShowsAndClosesLikeAnyFullScreenAd) {
    std::shared_ptr<AppOpenAd> ad;
    AppOpenAd::load(w.world(), "unit-open", {}, [&](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError>) { ad = std::move(a); });
    w.frame();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->orientation(), AdOrientation::Landscape);  // from the 1280x720 screen
    watch(*ad);
    ad->show();
    ASSERT_TRUE(full_screen_overlay());
    EXPECT_EQ(full_screen_overlay()->label, "Test ad");
    EXPECT_EQ(full_screen_overlay()->detail, "app open");
    w.frame();
    net.close_full_screen();
    w.frame();
    EXPECT_EQ(journal, (Journal{"opened", "impression", "paid", "closed"}));
}

TEST_F(FullScreenTest, ShowFailuresLeaveNothingOnScreen) {
    watch_app_state();
    // Scripted show error.
    net.behaviour(AdFormat::Interstitial).show_error = AdError{ad_error_code::internal, "Boom.", "test"};
    // The error must be set before this load and is cleared before the show, which fails all the
    // same: the ad takes its show error with it when it loads.
    auto failing = load_interstitial("a");
    net.behaviour(AdFormat::Interstitial).show_error.reset();
    ASSERT_TRUE(failing);
    failing->show();
    EXPECT_FALSE(net.full_screen_showing());
    w.frame();
    EXPECT_EQ(journal, (Journal{"show failed 0"}));

    // Made unshowable by the network while held.
    journal.clear();
    auto stale = load_interstitial("b");
    ASSERT_TRUE(stale);
    // Reaches ads already handed out: the held one turns unshowable at once, with no frame
    // between.
    net.expire_loaded(AdFormat::Interstitial);
    EXPECT_FALSE(stale->can_show_ad());
    stale->show();
    w.frame();
    EXPECT_EQ(journal, (Journal{"show failed " + std::to_string(ad_error_code::ad_expired)}));

    // A second full-screen ad while one is showing.
    journal.clear();
    auto first = load_interstitial("c");
    auto second = load_interstitial("d");
    ASSERT_TRUE(first && second);
    first->show();
    // Loading a second ad beside the first is allowed; only showing it is refused. The refusal
    // leaves the first ad's events and its place on screen as they were.
    second->show();
    w.frame();
    EXPECT_EQ(journal, (Journal{"opened", "background", "impression", "paid",
                                "show failed " + std::to_string(ad_error_code::another_ad_showing)}));
    EXPECT_EQ(full_screen_overlay()->unit_id, "c");
}

TEST_F(FullScreenTest, DestroyWhileShowingRemovesItSilently) {
    watch_app_state();
    auto ad = load_interstitial();
    ASSERT_TRUE(ad);
    ad->show();
    w.frame();
    journal.clear();
    // The overlay goes within the call, so there is nothing left to close. The foreground event
    // must still come, or an app that paused on background would stay paused.
    ad->destroy();
    EXPECT_FALSE(full_screen_overlay());
    EXPECT_FALSE(net.close_full_screen());
    w.frames(3);
    EXPECT_EQ(journal, (Journal{"foreground"}));  // no closed event, but the app is back
    EXPECT_FALSE(ad->can_show_ad());
    EXPECT_EQ(net.call_count("destroy", AdFormat::Interstitial), 1);
}

TEST_F(FullScreenTest, CallbacksNeverRunInsideTheCallThatCausedThem) {
    // Every load fails at once; the handler reloads. Each answer must come one frame later, not in
    // the same Input phase (which would never end).
    net.behaviour(AdFormat::Interstitial).fill = false;
    std::vector<long long> frames;
    // The handler calls load again through a reference, and a fourth request is still open after
    // three frames, so w must not be stepped once these locals are gone.
    std::function<void()> load = [&] {
        InterstitialAd::load(w.world(), "u", {}, [&](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>) {
            frames.push_back(w->time().frame_count);
            load();
        });
    };
    load();
    EXPECT_TRUE(frames.empty());
    w.frames(3);
    EXPECT_EQ(frames, (std::vector<long long>{1, 2, 3}));

    // Show from inside the load callback: opened arrives a frame after the show.
    net.behaviour(AdFormat::Interstitial).fill = true;
    test::TestWorld other;
    long long shown_at = -1, opened_at = -1;
    std::shared_ptr<InterstitialAd> held;
    InterstitialAd::load(other.world(), "u", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) {
        // Keeps the ad alive after the callback returns, since opened comes only on the next
        // frame. The handler is attached before show so that it is in place by then.
        held = ad;
        ad->on_full_screen_opened.add([&] { opened_at = other->time().frame_count; });
        ad->show();
        shown_at = other->time().frame_count;
    });
    other.frames(3);
    EXPECT_EQ(shown_at, 1);
    EXPECT_EQ(opened_at, 2);
}

}  // namespace
