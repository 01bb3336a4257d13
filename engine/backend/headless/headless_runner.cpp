/*
 * Steps the world with one fixed step and looks for a quit before each frame, so a world that has
 * already quit is not stepped again.
 */
#include "engine/backend/headless/headless_runner.h"

namespace engine {

void HeadlessRunner::run_frames(long long frames) {
    for (long long i = 0; i < frames && !world_.quit_requested(); ++i) world_.frame(step_);
}

bool HeadlessRunner::run_until(const std::function<bool()>& condition, long long max_frames) {
    for (long long i = 0; i < max_frames; ++i) {
        if (world_.quit_requested()) return false;
        world_.frame(step_);
        if (condition()) return true;
    }
    return false;
}

void HeadlessRunner::run_seconds(double seconds) {
    // The small slack absorbs rounding in the summed time, which could otherwise cost an extra
    // frame.
    const double end = world_.time().real_time + seconds - 1e-7;
    while (world_.time().real_time < end && !world_.quit_requested()) world_.frame(step_);
}

void HeadlessRunner::run_until_quit(long long max_frames) {
    for (long long i = 0; i < max_frames && !world_.quit_requested(); ++i) world_.frame(step_);
}

}  // namespace engine
