#pragma once
// Drives a world with a fixed step, as fast as the machine allows: for N frames, until a condition
// holds, or until something asks to quit.
#include <functional>

#include "engine/core/world.h"

namespace engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, float fixed_step = 1.0f / 60.0f) : world_(world), step_(fixed_step) {}

    float fixed_step() const { return step_; }
    void set_fixed_step(float step) { step_ = step; }

    void run_frames(long long frames);
    // Runs until the condition holds (checked after each frame), a quit, or max_frames; true if it held.
    bool run_until(const std::function<bool()>& condition, long long max_frames);
    // Runs frames for `seconds` of unscaled time (so it also moves on while the game is paused).
    void run_seconds(double seconds);
    void run_until_quit(long long max_frames);

private:
    World& world_;
    float step_;
};

}  // namespace engine
