// A window's frame loop under SDL's offscreen driver, whose swap shows nothing: the memory it takes
// stays that of one frame at a time however fast the loop runs.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace {

long resident_mb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4096 / (1024 * 1024);
}

TEST(OffscreenWindow, AFrameLoopThatShowsNothingStillDrawsOneFrameAtATime) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlBackend::Options options;
    options.vsync = false;
    auto backend = std::make_unique<engine::SdlBackend>(options);
    if (!backend->ok()) GTEST_SKIP() << "no SDL window can be made here";

    // A screen full of rounded pictures and words, as a menu shows.
    engine::World world;
    engine::Canvas* canvas = engine::create_canvas(world, "Canvas");
    for (int k = 0; k < 120; ++k) {
        engine::RectTransform* rt = engine::create_ui_object(world, "Tile", &canvas->game_object(), {90, 60});
        auto* image = rt->game_object().add_component<engine::Image>();
        image->colour = {0.2f + 0.005f * k, 0.5f, 0.9f, 0.8f};
        rt->set_screen_position({60.0f + 100.0f * (k % 12), 40.0f + 70.0f * (k / 12)});
        auto* label = engine::create_ui_object(world, "Label", &rt->game_object(), {90, 60})
                          ->game_object()
                          .add_component<engine::Text>("Tile " + std::to_string(k));
        label->font_size = 20.0f;
    }
    int frames = 0;
    long after_warm_up = 0;
    constexpr int warm_up = 30, total = 240;
    world.add_phase_hook(engine::FramePhase::Render, [&] {
        if (++frames == warm_up) after_warm_up = resident_mb();
        if (frames == total) world.request_quit();
    });
    ASSERT_TRUE(backend->run(world));
    ASSERT_EQ(frames, total);
    // Each frame the driver had not drawn yet held a few megabytes: hundreds of them here.
    EXPECT_LT(resident_mb() - after_warm_up, 100) << "from " << after_warm_up << " MB after " << warm_up << " frames";
}

}  // namespace
