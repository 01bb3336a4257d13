#include <gtest/gtest.h>

#include <cmath>
#include <random>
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

// The draws are written out so that every standard library plays a seeded day alike; they must stay
// those of GCC's library, with which every saved transcript was made: whole ranges of several sizes
// (a power of two, odd, negative, the widest) and float ranges.
#if defined(__GLIBCXX__)
TEST(Random, DrawsAsGccsDistributions) {
    const int ints[][2] = {{0, 2}, {1, 7}, {-5, 5}, {0, 1000}, {-100, -3}, {-2147483647, 2147483647}};
    for (const auto& [lo, hi] : ints) {
        engine::Random ours(11);
        std::mt19937_64 theirs(11);
        std::uniform_int_distribution<int> d(lo, hi - 1);
        for (int i = 0; i < 20000; ++i) ASSERT_EQ(ours.range(lo, hi), d(theirs)) << lo << ".." << hi << " draw " << i;
    }
    const float floats[][2] = {{0.0f, 1.0f}, {-3.5f, 2.25f}, {0.1f, 0.2f}};
    for (const auto& [lo, hi] : floats) {
        engine::Random ours(11);
        std::mt19937_64 theirs(11);
        std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
        for (int i = 0; i < 20000; ++i) ASSERT_EQ(ours.range(lo, hi), std::fmin(d(theirs), hi)) << lo << ".." << hi << " draw " << i;
    }
}
#endif

}  // namespace
