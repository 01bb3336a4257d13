// The stand-in scene for comparing engines: builds it, runs N frames headless (or in a window when
// built with the SDL backend and asked to), and reports start-up time, frame cost, frame rate and
// memory. Usage: standin [--frames N] [--window]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/standin_scene.h"
#include "bench/standin_window.h"
#include "engine/core/world.h"

namespace {

long peak_rss_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto t0 = std::chrono::steady_clock::now();
    long long frames = 600;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoll(argv[++i]);
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else {
            std::fprintf(stderr, "usage: standin [--frames N] [--window]\n");
            return 2;
        }
    }
    if (frames < 1) {
        std::fprintf(stderr, "standin: --frames needs a whole number above 0\n");
        return 2;
    }
    engine::World world;
    const int index = world.scenes().add("StandIn", bench::build_standin_scene);
    world.scenes().load(index);
    world.frame(1.0f / 60.0f);  // the scene is built here
    const auto ready = std::chrono::steady_clock::now();

    double seconds = 0.0;
    if (window) {
        if (!bench::run_standin_window(world, frames, seconds)) return 1;  // frames: as many as were drawn
    } else {
        const auto start = std::chrono::steady_clock::now();
        for (long long i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double startup_ms = std::chrono::duration<double, std::milli>(ready - t0).count();
    const double frame_ms = 1e3 * seconds / static_cast<double>(frames);
    std::printf("standin: %s, %lld frames\n", window ? "window" : "headless", frames);
    std::printf("start-up: %.1f ms\n", startup_ms);
    std::printf("frame: %.4f ms = %.5f of a 60 Hz frame\n", frame_ms, frame_ms * 60.0 / 1e3);
    std::printf("frame rate: %.1f fps\n", frame_ms > 0 ? 1e3 / frame_ms : 0.0);
    std::printf("peak memory: %ld KiB\n", peak_rss_kib());
    return 0;
}
