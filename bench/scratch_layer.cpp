// The erasable layer at 1280x720 while a finger rubs it: per frame, the finger's step cleared from
// the mask and the changed part uploaded to the GPU copy. The finger sweeps the screen in rows as
// a child rubs, 40 pixels a frame (2400 px/s) with a 40-unit brush; each sweep starts on a fresh
// mask (outside the timing), so every frame clears new pixels. Stated as a share of a 60 Hz frame.
//   Stroke: the layer's scratch() and the upload.
//   Frame:  the same step through the pointer: input sampled, the event system's drag, a world
//           frame (layout, phases), then the upload.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/frame_budget.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/gl_api.h"
#include "engine/render/scratch_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scratch_layer.h"
#include "engine/ui/ui_object.h"

namespace {

constexpr int W = 1280, H = 720;
constexpr float kStep = 40.0f, kRowGap = 60.0f;

engine::SpriteRef drawing() {
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t(W) * H * 4, std::uint8_t(255));
    auto s = std::make_shared<engine::Sprite>();
    s->width = W;
    s->height = H;
    s->rgba = std::move(pixels);
    return s;
}

// The finger's place after `frame` steps of the row-by-row sweep, and whether a sweep ends there.
glm::vec2 finger(long long frame, bool& sweep_done) {
    const auto per_row = static_cast<long long>(W / kStep), rows = static_cast<long long>(H / kRowGap);
    const long long i = frame % (per_row * rows), row = i / per_row, col = i % per_row;
    sweep_done = i == per_row * rows - 1;
    const float x = row % 2 == 0 ? float(col) * kStep : float(W) - float(col) * kStep;
    return {x, kRowGap * 0.5f + float(row) * kRowGap};
}

struct Scene {
    engine::World world;
    engine::Screenshotter shots;
    engine::ScratchLayer* layer = nullptr;
    std::unique_ptr<engine::ScratchDraw> draw;

    bool build() {
        world.service<engine::Screen>().size = {float(W), float(H)};
        engine::Canvas* canvas = engine::create_canvas(world, "Canvas");
        engine::RectTransform* below = engine::create_ui_object(world, "Coloured", &canvas->game_object(), {float(W), float(H)});
        below->game_object().add_component<engine::Image>();
        engine::RectTransform* rt = engine::create_ui_object(world, "Layer", &canvas->game_object(), {float(W), float(H)});
        layer = rt->game_object().add_component<engine::ScratchLayer>();
        layer->set_surface(drawing());
        world.frame(1.0f / 60.0f);
        if (!shots.ok() || !shots.draw(world, W, H)) return false;  // leaves the context current
        draw = std::make_unique<engine::ScratchDraw>();
        return draw->ok();
    }
    void upload() {
        draw->mask_texture(layer->mask());
        engine::gl::Finish();
    }
};

template <class Step>
void rub(benchmark::State& state, Step step) {
    Scene scene;
    if (!scene.build()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    long long frame = 0;
    bool sweep_done = false;
    glm::vec2 last = finger(0, sweep_done);
    for (auto _ : state) {
        const glm::vec2 next = finger(++frame, sweep_done);
        step(scene, last, next);
        scene.upload();
        last = next;
        if (sweep_done) {
            state.PauseTiming();
            scene.layer->reset();
            scene.upload();
            state.ResumeTiming();
        }
    }
    state.counters["cleared"] = scene.layer->cleared_share();
}

void BM_ScratchStroke(benchmark::State& state) {
    rub(state, [](Scene& s, glm::vec2 from, glm::vec2 to) { s.layer->scratch(from, to); });
}
BENCHMARK(BM_ScratchStroke)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScratchFrame(benchmark::State& state) {
    bool pressed = false;
    rub(state, [&](Scene& s, glm::vec2, glm::vec2 to) {
        engine::Input& input = s.world.service<engine::Input>();
        if (!pressed) input.feed_pointer_press(to, true);
        else input.feed_pointer_move(to, true);
        pressed = true;
        s.world.frame(1.0f / 60.0f);
    });
}
BENCHMARK(BM_ScratchFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

FRAME_BUDGET_MAIN()
