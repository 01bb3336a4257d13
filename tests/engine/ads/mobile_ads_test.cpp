/*
 * Checks that ad initialization results and app state changes reach game code on a later world
 * step, not inside the call that causes them. The tests script the fixture's network or feed the
 * notifier, step the world's clock, then compare what the callbacks recorded. Counters and the
 * journal show how often and in what order delivery happened.
 */
#include <gtest/gtest.h>

#include "engine/ads/mobile_ads.h"
#include "tests/engine/ads/ads_fixture.h"

namespace {

using namespace engine;
using ads_test::AdsTest;
using ads_test::Journal;

using MobileAdsTest = AdsTest;

TEST_F(MobileAdsTest, InitializationStatusArrivesOnALaterFrame) {
    net.adapters() = {{"beta", false, "Timed out.", 30}, {"alpha", true, "Ready.", 5}};
    net.initialization_latency = {0.5, 1};
    int calls = 0;
    InitializationStatus status;
    MobileAds::initialize(w.world(), [&](const InitializationStatus& s) {
        ++calls;
        status = s;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(net.initialized());
    // 0.4 s is still short of the 0.5 s latency; the next 0.2 s brings the total to 0.6 s and
    // crosses it.
    w.seconds(0.4);
    EXPECT_EQ(calls, 0);
    w.seconds(0.2);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(net.initialized());
    ASSERT_EQ(status.adapters.size(), 2u);
    // The adapters were given as beta, alpha, so alpha coming first shows that the map is ordered
    // by name.
    EXPECT_EQ(status.adapters.begin()->first, "alpha");
    EXPECT_EQ(status.adapters["alpha"].state, AdapterStatus::State::Ready);
    EXPECT_EQ(status.adapters["beta"].state, AdapterStatus::State::NotReady);
    EXPECT_EQ(status.adapters["beta"].description, "Timed out.");
    EXPECT_EQ(status.adapters["beta"].latency_ms, 30);
    EXPECT_TRUE(status.any_ready());
    EXPECT_EQ(net.call_count("initialize"), 1);
    w.seconds(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(MobileAdsTest, NoReadyAdapter) {
    net.adapters() = {{"only", false, "Missing.", 0}};
    // Stays empty until the callback runs, so the last check fails both for a missing status and
    // for a wrong one.
    std::optional<bool> any_ready;
    MobileAds::initialize(w.world(), [&](const InitializationStatus& s) { any_ready = s.any_ready(); });
    w.frame();
    EXPECT_EQ(any_ready, false);
}

TEST_F(MobileAdsTest, AppStateChangesReachListenersOnTheNextFrame) {
    auto& notifier = w->service<AppStateNotifier>();
    watch_app_state();
    notifier.notify(AppState::Background);
    EXPECT_TRUE(journal.empty());
    // The state itself changes at once; just the calls to listeners wait for the frame.
    EXPECT_EQ(notifier.state(), AppState::Background);
    notifier.notify(AppState::Background);  // no change: dropped
    w.frame();
    EXPECT_EQ(journal, (Journal{"background"}));

    // Three changes within one frame are queued and delivered in order, not merged into the final
    // state.
    notifier.notify(AppState::Foreground);
    notifier.notify(AppState::Background);
    notifier.notify(AppState::Foreground);
    w.frame();
    EXPECT_EQ(journal, (Journal{"background", "foreground", "background", "foreground"}));

    // A listener that unsubscribes while being called hears nothing more.
    int heard = 0, id = 0;
    // id is captured by reference because add returns it only after the lambda has been built.
    id = notifier.on_state_changed.add([&](AppState) {
        ++heard;
        notifier.on_state_changed.remove(id);
    });
    notifier.notify(AppState::Background);
    notifier.notify(AppState::Foreground);
    w.frame();
    EXPECT_EQ(heard, 1);
}

}  // namespace
