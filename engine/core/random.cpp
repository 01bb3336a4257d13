#include "engine/core/random.h"

#include <cmath>

namespace engine {

// The standard's distributions leave their algorithms to each library, so a day seeded the same
// would play differently where the library differs (the web build's). These are the algorithms of
// GCC's library, which the desktop's transcripts were made with, written out.

namespace {

__extension__ typedef unsigned __int128 Wide;

// [0, range) from 64 random bits, by multiplying and keeping the high half; a low half under the
// threshold would favour some values, and draws again (Lemire, "Fast Random Integer Generation in
// an Interval", 2019).
std::uint64_t below(std::mt19937_64& g, std::uint64_t range) {
    Wide product = Wide(g()) * Wide(range);
    auto low = std::uint64_t(product);
    if (low < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = Wide(g()) * Wide(range);
            low = std::uint64_t(product);
        }
    }
    return std::uint64_t(product >> 64);
}

// [0, 1): one draw scaled by 2^-64, as a float; a value that rounds up to 1 becomes the float below it.
float canonical(std::mt19937_64& g) {
    const float r = float(g()) / 18446744073709551616.0f;
    return r >= 1.0f ? std::nextafter(1.0f, 0.0f) : r;
}

}  // namespace

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo));
    return int(std::int64_t(lo) + std::int64_t(below(engine_, span)));
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // Half-open like the standard's; nextafter makes the upper bound reachable.
    const float top = std::nextafter(hi, hi + 1.0f);
    const float v = canonical(engine_) * (top - lo) + lo;
    return v > hi ? hi : v;
}

}  // namespace engine
