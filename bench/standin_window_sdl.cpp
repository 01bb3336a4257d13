/*
 * Runs the world in an SDL window at a fixed step, pumping events before each frame and presenting
 * after it, until the frame limit is reached or the pump reports false.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/standin_window.h"
#include "engine/backend/sdl/sdl_backend.h"

namespace bench {

bool run_standin_window(engine::World& world, long long& frames, double& seconds) {
    engine::SdlBackend::Options options;
    options.title = "Stand-in";
    options.vsync = false;  // measure the frame cost, not the display's refresh
    engine::SdlBackend backend(options);
    if (!backend.ok()) {
        std::fprintf(stderr, "standin: no window could be opened\n");
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    long long drawn = 0;
    for (; drawn < frames; ++drawn) {
        if (!backend.pump_events(world)) break;
        world.frame(1.0f / 60.0f);
        backend.present(world);
    }
    // At least 1 even if the window closes before the first frame, because the caller divides the
    // time by it.
    frames = std::max(drawn, 1LL);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

}  // namespace bench
