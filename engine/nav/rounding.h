#pragma once
// Rounding used by arrival checks: to the nearest whole number, halves to the even one
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0). Independent of the floating-point rounding mode.
#include <cmath>

namespace engine {

inline float round_half_even(float x) {
    if (!std::isfinite(x)) return x;
    if (std::fabs(x - std::trunc(x)) == 0.5f) return 2.0f * std::round(x * 0.5f);
    return std::round(x);
}

}  // namespace engine
