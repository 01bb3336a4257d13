#pragma once
// Easing curves for tweens. Every curve maps 0 to exactly 0 and 1 to exactly 1; input outside
// [0, 1] is clamped.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutBounce,  // last: tests walk every curve up to it
};

// The default of the tween calls.
inline constexpr Ease default_ease = Ease::OutQuad;

float evaluate(Ease ease, float t);

}  // namespace engine
