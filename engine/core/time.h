#pragma once
// Frame time as components read it. The world advances it once at the start of every frame.

namespace engine {

struct Time {
    float delta = 0.0f;            // unscaled_delta * time_scale, 0 while held
    float unscaled_delta = 0.0f;
    float time_scale = 1.0f;       // 0 stops game time; per-frame steps still run with delta 0
    // Game time stands still, whatever the time scale, while the app is away or a full-screen ad
    // covers it (AppStateNotifier sets it); the game's own pause keeps to time_scale.
    bool held = false;
    double time = 0.0;             // game seconds since the world started
    double real_time = 0.0;        // unscaled seconds since the world started
    long long frame_count = 0;     // frames played, each tick of a long frame counted (World::frame)

    void advance(float unscaled_step) {
        unscaled_delta = unscaled_step;
        delta = held ? 0.0f : unscaled_step * time_scale;
        time += delta;
        real_time += unscaled_step;
        ++frame_count;
    }
};

}  // namespace engine
