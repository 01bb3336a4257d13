// One frame of UI pointer-event dispatch over 500 elements (50 panels of 9 pieces and a slot),
// with the pointer pressing, dragging a piece across the screen and dropping it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/frame_budget.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"

namespace {

// A piece follows the pointer while dragged and returns to where it was afterwards, so each cycle
// of the benchmark can press the same piece at the same place.
struct Piece : engine::Component, engine::BeginDragHandler, engine::DragHandler, engine::EndDragHandler {
    glm::vec3 start{0.0f};
    void on_begin_drag(const engine::PointerEvent&) override {
        start = transform().position();
        // The dragged piece sits right under the pointer. With its image out of the raycast, the
        // release can find the slot beneath it; on_end_drag turns it back on, or the next press
        // would miss the piece.
        game_object().get_component<engine::Image>()->raycast_target = false;
    }
    void on_drag(const engine::PointerEvent& e) override { transform().set_position({e.position, 0.0f}); }
    void on_end_drag(const engine::PointerEvent&) override {
        game_object().get_component<engine::Image>()->raycast_target = true;
        transform().set_position(start);
    }
};

struct Slot : engine::Component, engine::DropHandler {
    int drops = 0;
    void on_drop(const engine::PointerEvent&) override { ++drops; }
};

void BM_UiEventFrame(benchmark::State& state) {
    engine::World world;
    world.service<engine::Screen>().size = {1280.0f, 720.0f};
    engine::Canvas* canvas = engine::create_canvas(world, "Canvas");
    for (int p = 0; p < 50; ++p) {
        // Ten columns and five rows: panel 23 is in column 3, row 2, at (-180, 0). With 9 pieces
        // each, the 50 panels make up the 500 elements.
        const glm::vec2 at(static_cast<float>(p % 10) * 120.0f - 540.0f, static_cast<float>(p / 10) * 130.0f - 260.0f);
        engine::RectTransform* panel = engine::create_ui_object(world, "panel", &canvas->game_object(), {110, 120}, at);
        panel->game_object().add_component<engine::Image>();
        for (int i = 0; i < 9; ++i) {
            engine::RectTransform* piece = engine::create_ui_object(
                world, "piece", &panel->game_object(), {30, 30},
                {static_cast<float>(i % 3) * 35.0f - 35.0f, static_cast<float>(i / 3) * 35.0f - 35.0f});
            piece->game_object().add_component<engine::Image>();
            piece->game_object().add_component<Piece>();
        }
    }
    engine::RectTransform* slot = engine::create_ui_object(world, "slot", &canvas->game_object(), {200, 200});
    slot->game_object().add_component<engine::Image>();
    slot->game_object().add_component<Slot>();

    engine::Input& input = world.service<engine::Input>();
    // Read once, before the loop, while the piece is at rest; inside the loop it would move along
    // with the drag.
    const glm::vec2 first_piece = canvas->game_object().child(0)->child(0)->get_component<engine::RectTransform>()->screen_position();
    long long frame = 0;
    for (auto _ : state) {
        // A 60-frame cycle: press on a piece, drag it to the slot, release there.
        const int phase = static_cast<int>(frame % 60);
        // Dividing by 59 puts the last phase exactly at t = 1, so the release lands on (640, 360),
        // the middle of the screen, where the slot is.
        const float t = static_cast<float>(phase) / 59.0f;
        const glm::vec2 p = first_piece + (glm::vec2(640, 360) - first_piece) * t;
        // The input is fed before world.frame so that this same frame dispatches it. A cycle is
        // one press, 58 moves and one release.
        if (phase == 0)
            input.feed_pointer_press(p);
        else if (phase == 59)
            input.feed_pointer_release(p);
        else
            input.feed_pointer_move(p);
        world.frame(1.0f / 60.0f);
        ++frame;
    }
    // Shows that the drags really ended on the slot: one drop per full cycle, so 180 frames should
    // count 3.
    state.counters["drops"] = static_cast<double>(slot->game_object().get_component<Slot>()->drops);
    state.counters["elements"] = static_cast<double>(world.object_count());
}
BENCHMARK(BM_UiEventFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
