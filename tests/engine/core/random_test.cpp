/*
 * Checks the bounds of random integers and floats, and that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace {

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    engine::Random r(7);
    std::set<int> seen;
    // With 5000 draws over nine values, missing one is practically impossible, so the set shows
    // both that 1 and 9 occur and that 10 does not.
    for (int i = 0; i < 5000; ++i) seen.insert(r.range(1, 10));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(0, 1), 0);
}

TEST(Random, FloatRangeIncludesBothBounds) {
    engine::Random r(7);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
