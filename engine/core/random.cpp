#include "engine/core/random.h"

#include <cmath>

namespace engine {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(engine_);
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // uniform_real_distribution is half-open; nextafter makes the upper bound reachable.
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
    float v = d(engine_);
    return v > hi ? hi : v;
}

}  // namespace engine
