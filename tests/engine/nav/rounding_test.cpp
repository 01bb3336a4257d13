/*
 * Checks rounding of floats to whole numbers against a table in which exact halves go to the even
 * neighbour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/rounding.h"

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourOthersToTheNearest) {
    const struct {
        float in, out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, -0.0f}, {-1.5f, -2}, {-2.5f, -2},
                 {0.49f, 0}, {2.51f, 3}, {-2.6f, -3}, {7, 7}, {0, 0}, {8388609.0f, 8388609.0f}};
    // EXPECT_EQ holds 0.0f and -0.0f equal, so only the sign bit comparison tells the results for
    // 0.5f and -0.5f apart.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::round_half_even(c.in), c.out) << c.in;
        EXPECT_EQ(std::signbit(engine::round_half_even(c.in)), std::signbit(c.out)) << c.in;
    }
    EXPECT_TRUE(std::isinf(engine::round_half_even(INFINITY)));
}
