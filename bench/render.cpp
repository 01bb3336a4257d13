// One 1280x720 frame of a synthetic school-like scene on the software renderer: 420 lit shapes,
// signs, a particle burst and a UI of 60 images and 40 texts; drawn alone (the frame loop) and with
// the pixels read back (a screenshot). Also writes the frame to bench_render.png so the picture can
// be checked by eye.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/frame_budget.h"
#include "engine/anim/particle_system.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/picture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace {

// Fills an empty world with a fixed scene for on_scene, which hands it to the two benchmarks.
// Positions, colours and texts come from the loop index, so each run sets up the same objects. The
// frame loop at the end steps the world before it is drawn; the timed loops only draw and never
// step it.
void build_scene(engine::World& world) {
    // The UI positions below are laid out for this size, and both benchmarks draw at the same
    // 1280x720; change them together.
    world.service<engine::Screen>().size = {1280.0f, 720.0f};
    auto* cam = world.create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0.0f, 6.0f, -14.0f});
    cam->transform().set_euler_angles({22.0f, 0.0f, 0.0f});
    cam->add_component<engine::Camera>();
    auto* sun = world.create("Sun");
    sun->transform().set_euler_angles({50.0f, -30.0f, 0.0f});
    sun->add_component<engine::DirectionalLight>();
    auto* ground = world.create("Ground");
    ground->add_component<engine::MeshRenderer>(engine::MeshShape::Plane, glm::vec4(0.45f, 0.75f, 0.35f, 1.0f))->size = {60, 1, 60};
    const engine::MeshShape shapes[] = {engine::MeshShape::Box, engine::MeshShape::Sphere, engine::MeshShape::Capsule,
                                        engine::MeshShape::Cylinder, engine::MeshShape::Cone};
    for (int i = 0; i < 420; ++i) {
        auto* o = world.create("Thing");
        // Four layers of 5 rows by 21 columns: 105 shapes a layer, 420 in all. For i = 130 the
        // column is 4, the layer 1 and the row 6 % 5 = 1, giving x = -9.6, y = 1.7, z = 2.5.
        o->transform().set_position({float(i % 21 - 10) * 1.6f, 0.5f + float(i / 105) * 1.2f, float(i / 21 % 5) * 2.5f});
        o->transform().set_euler_angles({0.0f, float(i * 17 % 90), 0.0f});
        // Each comparison turns into 0 or 1, so one channel is raised per shape: i % 3 == 0 gives
        // (1.0, 0.3, 0.3). Colour repeats every 3 shapes and mesh every 5, so 15 pairings occur.
        const glm::vec4 colour{0.3f + 0.7f * float(i % 3 == 0), 0.3f + 0.6f * float(i % 3 == 1), 0.3f + 0.7f * float(i % 3 == 2), 1.0f};
        o->add_component<engine::MeshRenderer>(shapes[i % 5], colour)->size = glm::vec3(0.9f);
    }
    auto* sign = world.create("Sign");
    sign->transform().set_position({0.0f, 6.0f, 14.0f});
    sign->add_component<engine::WorldLabel>()->text = "SCHOOL";
    sign->get_component<engine::WorldLabel>()->height = 1.2f;
    auto* sparks = world.create("Sparks");
    sparks->transform().set_position({0.0f, 3.0f, -4.0f});
    auto* ps = sparks->add_component<engine::ParticleSystem>();
    ps->burst_count = 200;
    ps->size_min = 0.08f;
    ps->size_max = 0.15f;
    ps->colours = {{1.0f, 0.8f, 0.1f, 1.0f}, {1.0f, 0.3f, 0.5f, 1.0f}};
    ps->play();
    auto* canvas = engine::create_canvas(world, "Canvas");
    const char* fruits[] = {"\U0001F34E", "\U0001F34C", "\U0001F347", "\U0001F353", "\U0001F349"};
    for (int i = 0; i < 60; ++i) {
        auto* rt = engine::create_ui_object(world, "Icon", &canvas->game_object(), {40.0f, 40.0f});
        rt->set_screen_position({30.0f + float(i % 30) * 42.0f, 30.0f + float(i / 30) * 44.0f});
        auto* img = rt->game_object().add_component<engine::Image>();
        // Only even i get here, so i is halved first: 0, 2, 4, 6, 8 pick fruits 0 to 4 in turn.
        // Odd i become translucent plain rectangles instead.
        if (i % 2 == 0) img->sprite = engine::emoji_sprite(fruits[i / 2 % 5]);
        else img->colour = {0.2f, 0.4f + float(i % 5) * 0.1f, 0.9f, 0.8f};
    }
    for (int i = 0; i < 40; ++i) {
        auto* rt = engine::create_ui_object(world, "Label", &canvas->game_object(), {300.0f, 40.0f});
        // Four columns 320 apart and ten rows 16 apart: i = 39 lands at (1120, 704). The 40-high
        // boxes overlap vertically, while the 300-wide ones stay clear of their neighbours
        // sideways.
        rt->set_screen_position({160.0f + float(i % 4) * 320.0f, 560.0f + float(i / 4) * 16.0f});
        auto* t = rt->game_object().add_component<engine::Text>("Count the apples: " + std::to_string(i));
        t->font_size = 14.0f;
    }
    auto* b = engine::create_ui_object(world, "Play", &canvas->game_object(), {240.0f, 80.0f});
    b->set_screen_position({640.0f, 400.0f});
    auto* face = b->game_object().add_component<engine::Image>();
    face->colour = {1.0f, 0.6f, 0.1f, 1.0f};
    b->game_object().add_component<engine::Button>()->target_image = face;
    auto* label = engine::create_ui_object(world, "Text", &b->game_object(), {240.0f, 80.0f});
    auto* lt = label->game_object().add_component<engine::Text>("PLAY");
    lt->font_size = 40.0f;
    lt->bold = true;
    lt->colour = glm::vec4(1.0f);
    // A third of a second of game time, spent before any timing starts.
    for (int i = 0; i < 20; ++i) world.frame(1.0f / 60.0f);
}

// Runs `body` on the built scene, or skips the benchmark where there is no OpenGL context.
template <class Body>
void on_scene(benchmark::State& state, Body body) {
    // Declared before the screenshotter, so it is destroyed after it. Both live only until this
    // function returns, so a body must not keep the references it is given.
    engine::World world;
    build_scene(world);
    engine::Screenshotter shots;
    if (!shots.ok()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    body(world, shots);
}

void BM_RenderFrame(benchmark::State& state) {
    on_scene(state, [&](engine::World& world, engine::Screenshotter& shots) {
        // Runs before the timed loop, so neither this first capture nor the PNG encoding counts.
        // The library may call the function several times while settling on an iteration count;
        // each call rebuilds the scene and overwrites the picture.
        engine::write_png(shots.capture(world, 1280, 720), "bench_render.png");
        for (auto _ : state) benchmark::DoNotOptimize(shots.draw(world, 1280, 720));
    });
}
// Wall time decides the iteration count, so drawing work done off the main thread is counted too.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Differs from BM_RenderFrame only in calling capture, so the gap between the two results is
// roughly the cost of the readback.
void BM_CaptureFrame(benchmark::State& state) {
    on_scene(state, [&](engine::World& world, engine::Screenshotter& shots) {
        for (auto _ : state) benchmark::DoNotOptimize(shots.capture(world, 1280, 720));
    });
}
BENCHMARK(BM_CaptureFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Defines main, so it has to stand outside the namespace. A mean of 5 ms prints as 0.005 * 60 =
// 0.3000 of a frame.
FRAME_BUDGET_MAIN()
