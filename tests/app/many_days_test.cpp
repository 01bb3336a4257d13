// Day after day in one process, as the window's autoplay plays them (the level-complete panel's
// "Menu", then "Play" and the same level again): the heap holds no more at the thirtieth day than
// after the first few, beyond what the run's records keep by design.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include <malloc.h>

#include "app/game_start.h"
#include "app/options.h"
#include "engine/backend/headless/headless_runner.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/saved_state.h"
#include "game/core/transcript.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

// Bytes handed out and not yet freed; blocks the allocator keeps for later do not count.
std::size_t heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(ManyDays, DayAfterDayInOneProcessTheHeapStaysFlat) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator keeps no books that malloc's statistics show, and a day takes about 16 s
    // there instead of half a second: the release build measures this.
    GTEST_SKIP() << "measured in the release build";
#endif
    constexpr int days = 30;
    constexpr int warm_up = 4;  // the caches and the navigation mesh are made in the first days
    // The transcript's events, the sounds played and the ad calls: about 100 KB a day. A list that
    // kept every object a day ever showed added 400 KB a day more.
    constexpr std::size_t budget_per_day = 200 * 1024;
    constexpr int level = 13;

    test::StoreDir dir;
    {
        engine::PreferencesStore store(dir / engine::preferences_file_name);
        store.set_int(game::keys::OneTime, 1);
        store.set_int(game::keys::LevelLock, 20);
    }
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.level = level;
    options.data_dir = dir.path().string();
    engine::World world;
    ASSERT_EQ(app::start_game(world, options, true), "");
    engine::HeadlessRunner runner(world, 1.0f / 60.0f);
    auto& transcript = world.service<game::Transcript>();

    std::size_t after_warm_up = 0;
    for (int day = 1; day <= days; ++day) {
        ASSERT_TRUE(runner.run_until(
            [&] { return transcript.count("level_complete") >= std::size_t(day) || transcript.count("blocked") > 0; },
            60 * 60 * 20))
            << "day " << day << " did not end";
        ASSERT_EQ(transcript.count("blocked"), 0u) << "day " << day;
        if (day == warm_up) after_warm_up = heap_in_use();
    }
    for (const game::TranscriptEvent* e : transcript.all("level_complete")) EXPECT_EQ(e->number("level"), level);
    const std::size_t now = heap_in_use();
    const std::size_t grown = now > after_warm_up ? now - after_warm_up : 0;
    EXPECT_LT(grown, budget_per_day * (days - warm_up))
        << (grown >> 10) << " KB more after day " << days << " than after day " << warm_up;
}

}  // namespace
