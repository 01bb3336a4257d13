#include "app/run.h"

#include <cstdio>

#include "engine/backend/headless/headless_runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace app {

int run(const Options& options) {
    engine::World world;
    world.random().seed(options.seed);
    engine::HeadlessRunner runner(world, static_cast<float>(options.step));
    runner.run_frames(options.frames > 0 ? options.frames : 60);
    engine::log_info("headless run finished after " + std::to_string(world.time().frame_count) + " frames");
    return 0;
}

}  // namespace app
