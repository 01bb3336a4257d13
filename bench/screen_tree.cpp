// Building the screen tree once, as the autopilot does every frame: about 200 UI objects (20 panels,
// each with a button and its label, pictures and texts, every other one in a group) and 20 marked 3D
// objects seen through a camera.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/frame_budget.h"
#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace {

// Fills the world before any timing starts. A panel stands for ten UI objects, counting itself:
// the button, its label, three pictures and four texts, so the 20 panels give 200. The 3D objects
// come on top of these.
void build_scene(engine::World& world) {
    world.service<engine::Screen>().size = {1280.0f, 720.0f};
    engine::Canvas* canvas = engine::create_canvas(world, "Canvas");
    for (int p = 0; p < 20; ++p) {
        // Five columns and four rows. Panel 7 falls in column 2, row 1, so its offset is (0, -85).
        // Steps of 250 and 170 leave 10 units between panels of 240 by 160, so none overlap.
        const glm::vec2 at(static_cast<float>(p % 5) * 250.0f - 500.0f, static_cast<float>(p / 5) * 170.0f - 255.0f);
        engine::RectTransform* panel = engine::create_ui_object(world, "panel", &canvas->game_object(), {240, 160}, at);
        panel->game_object().add_component<engine::Image>();
        if (p % 2) panel->game_object().add_component<engine::CanvasGroup>();
        engine::RectTransform* button = engine::create_ui_object(world, "button", &panel->game_object(), {100, 40}, {0, -50});
        button->game_object().add_component<engine::Image>();
        button->game_object().add_component<engine::Button>();
        engine::create_ui_object(world, "label", &button->game_object(), {90, 30})
            ->game_object()
            .add_component<engine::Text>("Go " + std::to_string(p));
        for (int i = 0; i < 3; ++i)
            engine::create_ui_object(world, "picture", &panel->game_object(), {40, 40},
                                     {static_cast<float>(i) * 50.0f - 50.0f, 30.0f})
                ->game_object()
                .add_component<engine::Image>();
        // The texts sit at -80, -25, 30 and 85, which leaves 5 units between them at a width of 50
        // and keeps the last one inside the panel's half width of 120.
        for (int i = 0; i < 4; ++i)
            engine::create_ui_object(world, "text", &panel->game_object(), {50, 20},
                                     {static_cast<float>(i) * 55.0f - 80.0f, -10.0f})
                ->game_object()
                .add_component<engine::Text>(std::to_string(i + p));
    }
    engine::GameObject* eye = world.create("camera");
    eye->set_tag("MainCamera");
    eye->add_component<engine::Camera>();
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* thing = world.create("thing");
        // The depth runs from 8 to 27 and differs for each object, so no two share a place
        // although x and y come from a small grid: object 7 stands at (0, -1, 15).
        thing->transform().set_position({static_cast<float>(i % 5) * 2.0f - 4.0f, static_cast<float>(i / 5) - 2.0f,
                                         8.0f + static_cast<float>(i)});
        thing->add_component<engine::MeshRenderer>();
        thing->add_component<engine::Accessible>()->role = engine::ScreenRole::Piece;
    }
    // One frame runs here so that what the world does on its first frame stays out of the measured
    // loop.
    world.frame(1.0f / 60.0f);
}

void BM_ScreenTreeNodes(benchmark::State& state) {
    engine::World world;
    build_scene(world);
    engine::ScreenTree& tree = world.service<engine::ScreenTree>();
    std::size_t count = 0;
    for (auto _ : state) {
        // Without this, a pass could be handed the tree kept from the pass before, and the loop
        // would time a lookup instead of a build. No frame runs inside the loop, so the scene is
        // the same for each pass.
        tree.invalidate();
        count = tree.nodes().size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["nodes"] = static_cast<double>(count);
}
BENCHMARK(BM_ScreenTreeNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
