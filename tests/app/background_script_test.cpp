// The headless run's scripted trips to the background, as the ad manager's app-state listener hears them.
#include <gtest/gtest.h>

#include "app/background_script.h"
#include "engine/ads/app_state_notifier.h"
#include "tests/support/test_world.h"

namespace {

using engine::AppState;

// Steps `world` with a 0.1 s frame for `seconds` of unscaled time and notes, per change heard, the
// game and unscaled times of the tick that delivered it: the world plays a 0.1 s frame as six ticks,
// and a change the script makes after a frame is heard on the next frame's first.
constexpr double kTick = 0.1 / 6;

struct Heard {
    AppState state;
    double game_time;
    double real_time;
};

std::vector<Heard> run(test::TestWorld& w, app::BackgroundScript& script, double seconds,
                       const std::function<void()>& each_frame = {}) {
    std::vector<Heard> heard;
    const int id = w->service<engine::AppStateNotifier>().on_state_changed.add(
        [&](AppState s) { heard.push_back({s, w->time().time, w->time().real_time}); });
    while (w->time().real_time + 1e-9 < seconds) {
        if (each_frame) each_frame();
        w.frame();
        script.step(w.world());
    }
    w->service<engine::AppStateNotifier>().on_state_changed.remove(id);
    return heard;
}

TEST(BackgroundScript, GoesToTheBackgroundAtEachGameTimeAndComesBackAfterItsDuration) {
    test::TestWorld w(0.1f);
    // Given out of order: they run by their start. Game time stands still while the app is away, so
    // the second starts 2 s of real time later than its game time.
    app::BackgroundScript script({{6.0, 1.0}, {2.0, 2.0}});
    const auto heard = run(w, script, 10.0);
    ASSERT_EQ(heard.size(), 4u);
    const AppState expected[] = {AppState::Background, AppState::Foreground, AppState::Background, AppState::Foreground};
    const double at[] = {2.0, 4.0, 8.0, 9.0};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].state, expected[i]);
        // Heard on the tick after the frame it was notified in.
        EXPECT_NEAR(heard[i].real_time, at[i] + kTick, 1e-6);
        EXPECT_NEAR(heard[i].game_time, i < 2 ? 2.0 : 6.0, 0.02);
    }
    EXPECT_TRUE(script.finished());
}

TEST(BackgroundScript, ComesBackEvenWhenTheGameIsPausedInTheBackground) {
    test::TestWorld w(0.1f);
    app::BackgroundScript script({{1.0, 2.0}});
    // The game pauses when it goes to the background; the return is timed in unscaled seconds.
    const auto heard = run(w, script, 5.0, [&] {
        if (script.in_background()) w->time().time_scale = 0.0f;
    });
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].state, AppState::Foreground);
    EXPECT_NEAR(heard[1].real_time, 3.0 + kTick, 1e-6);
    EXPECT_NEAR(heard[1].game_time, 1.0, 0.11);
}

TEST(BackgroundScript, AnOverlappingSpanStartsWhenTheOneBeforeEnds) {
    test::TestWorld w(0.1f);
    // Both start at game time 1, which stands still while the first is on.
    app::BackgroundScript script({{1.0, 3.0}, {1.0, 1.0}});
    const auto heard = run(w, script, 8.0);
    ASSERT_EQ(heard.size(), 4u);
    // Back at 4 and away again in the same frame: both heard, in order.
    EXPECT_EQ(heard[1].state, AppState::Foreground);
    EXPECT_EQ(heard[2].state, AppState::Background);
    EXPECT_NEAR(heard[1].real_time, 4.0 + kTick, 1e-6);
    EXPECT_NEAR(heard[2].real_time, 4.0 + kTick, 1e-6);
    EXPECT_NEAR(heard[3].real_time, 5.0 + kTick, 1e-6);
}

}  // namespace
