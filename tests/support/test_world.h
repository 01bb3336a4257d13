#pragma once
// A headless world for tests: build a scene, step frames or seconds, read objects.
#include <functional>
#include <string>

#include "engine/backend/headless/headless_runner.h"
#include "engine/core/world.h"

namespace test {

class TestWorld {
public:
    explicit TestWorld(float step = 1.0f / 60.0f) : runner_(world_, step) {}

    engine::World& world() { return world_; }
    engine::World* operator->() { return &world_; }
    float step() const { return runner_.fixed_step(); }

    void frame() { world_.frame(runner_.fixed_step()); }
    void frames(long long n) { runner_.run_frames(n); }
    // Steps until `seconds` of unscaled time have passed.
    void seconds(double s) { runner_.run_seconds(s); }
    bool until(const std::function<bool()>& condition, long long max_frames = 60 * 60 * 10) {
        return runner_.run_until(condition, max_frames);
    }
    // Registers a scene at the next build index and loads it; it is built on the next frame.
    int load_scene(const std::string& name, engine::SceneBuilder builder);

private:
    engine::World world_;
    engine::HeadlessRunner runner_;
};

}  // namespace test
