/*
 * Pins the one text form of a local date and time, month/day/year with a 24-hour time, together
 * with the arithmetic on such values and a clock that can be fixed. Formatting and parsing are
 * checked against each other, and a parameterised suite lists near misses that parsing has to
 * refuse.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/core/clock.h"

namespace {

using game::LocalDateTime;

TEST(DateTimeText, RoundTripsAndCountsAcrossMonthsYearsAndLeapDays) {
    const LocalDateTime t{2026, 12, 22, 21, 56, 13};
    EXPECT_EQ(game::format_date_time(t), "12/22/2026 21:56:13");
    EXPECT_EQ(game::format_date_time({2027, 3, 4, 5, 6, 7}), "03/04/2027 05:06:07");
    EXPECT_EQ(game::parse_date_time("12/22/2026 21:56:13"), t);

    EXPECT_EQ(game::seconds_between({2026, 12, 31, 23, 59, 0}, {2027, 1, 1, 0, 4, 0}), 5 * 60);
    EXPECT_EQ(game::seconds_between({2028, 2, 28, 12, 0, 0}, {2028, 3, 1, 12, 0, 0}), 2 * 86400) << "leap year";
    // The result is the second time minus the first, so an earlier second time gives a negative
    // count.
    EXPECT_EQ(game::seconds_between(t, {2026, 12, 22, 20, 56, 13}), -3600);
    EXPECT_EQ(game::add_seconds({2026, 2, 28, 23, 0, 0}, 3600), (LocalDateTime{2026, 3, 1, 0, 0, 0}));
}

class DateTimeRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(DateTimeRejects, AnythingButTheOneForm) { EXPECT_FALSE(game::parse_date_time(GetParam())) << GetParam(); }

// Some entries have the right shape but name no real moment, such as 29 February in 2026, which is
// not a leap year.
INSTANTIATE_TEST_SUITE_P(DateTimeText, DateTimeRejects,
                         ::testing::Values("", "2026-12-22 21:56:13", "22/12/2026 21:56:13", "12/22/2026 9:56:13 PM",
                                           "1/2/2026 01:02:03", "12/22/2026 21:56:13 ", " 12/22/2026 21:56:13",
                                           "02/29/2026 10:00:00", "04/31/2026 10:00:00", "00/10/2026 10:00:00",
                                           "12/22/2026 24:00:00", "12/22/2026 21:60:13", "12/22/2026 21:56:60",
                                           "12/22/2026T21:56:13", "+2/22/2026 21:56:13", "12/22/20a6 21:56:13"));

TEST(WallClock, FixedClockMovesOnlyWhenTold) {
    game::WallClock clock;
    EXPECT_FALSE(clock.is_fixed());
    EXPECT_GE(clock.now().year, 2024) << "system time by default";
    clock.set({2026, 12, 22, 21, 56, 13});
    // A negative step moves the clock back: 21:56:13 less 90 minutes is 20:26:13.
    clock.advance(std::chrono::minutes(-90));
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 22, 20, 26, 13}));
}

}  // namespace
