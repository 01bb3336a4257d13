#pragma once
// The one seedable generator. Integer ranges exclude the upper bound; float ranges include both.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // [lo, hi); returns lo when hi <= lo.
    int range(int lo, int hi);
    // [lo, hi], both included.
    float range(float lo, float hi);
    // [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
