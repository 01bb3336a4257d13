// The quad batch streams its quads into buffers it keeps: a frame re-specifies (allocates) a buffer
// only when it holds more quads than any frame before, and otherwise writes into what is there.
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/gl_api.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "tests/engine/render/offscreen_suite.h"

namespace {

constexpr int W = 640, H = 360;

// The GL calls that allocate a buffer's store and those that write into it, counted.
struct BufferCalls {
    int allocations = 0, writes = 0;
};
BufferCalls g_calls;
PFNGLBUFFERDATAPROC g_buffer_data = nullptr;
PFNGLBUFFERSUBDATAPROC g_buffer_sub_data = nullptr;

void GL_APIENTRY counting_buffer_data(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    ++g_calls.allocations;
    g_buffer_data(target, size, data, usage);
}
void GL_APIENTRY counting_buffer_sub_data(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    ++g_calls.writes;
    g_buffer_sub_data(target, offset, size, data);
}

class QuadBatchBuffers : public test::OffscreenSuite {
protected:
    QuadBatchBuffers() : OffscreenSuite(W, H) {}
    void SetUp() override {
        OffscreenSuite::SetUp();
        if (IsSkipped()) return;
        canvas = engine::create_canvas(w.world(), "Canvas");
    }
    void TearDown() override {
        if (g_buffer_data) engine::gl::BufferData = g_buffer_data;
        if (g_buffer_sub_data) engine::gl::BufferSubData = g_buffer_sub_data;
        g_buffer_data = nullptr;
        g_buffer_sub_data = nullptr;
    }
    // Keeps `n` small labelled tiles on the screen: a quad for each tile and one for each glyph.
    void show(std::size_t n) {
        while (tiles.size() > n) {
            w->destroy(tiles.back());
            tiles.pop_back();
        }
        while (tiles.size() < n) {
            const std::size_t k = tiles.size();
            auto* rt = engine::create_ui_object(w.world(), "Tile", &canvas->game_object(), {20, 16});
            rt->set_screen_position({10.0f + float(k % 30) * 21.0f, 10.0f + float(k / 30 % 20) * 17.0f});
            rt->game_object().add_component<engine::Image>()->colour = {0.3f, 0.6f, 0.9f, 0.7f};
            engine::create_ui_object(w.world(), "Label", &rt->game_object(), {20, 16})
                ->game_object()
                .add_component<engine::Text>("ab")
                ->font_size = 10.0f;
            tiles.push_back(&rt->game_object());
        }
        w.frame();
    }
    BufferCalls draw() {
        g_calls = {};
        EXPECT_TRUE(shots_->draw(w.world(), W, H));
        return g_calls;
    }

    engine::Canvas* canvas = nullptr;
    std::vector<engine::GameObject*> tiles;
};

TEST_F(QuadBatchBuffers, AllocateOnlyWhenAFrameHoldsMoreQuadsThanAnyBeforeAndStreamOtherwise) {
    show(10);
    draw();  // shaders, the white texture and the glyph atlas are made here
    g_buffer_data = engine::gl::BufferData;
    g_buffer_sub_data = engine::gl::BufferSubData;
    engine::gl::BufferData = counting_buffer_data;
    engine::gl::BufferSubData = counting_buffer_sub_data;

    const std::size_t counts[] = {40, 300, 20, 600, 120, 600, 5, 450};
    int first_pass = 0;
    for (std::size_t n : counts) {
        show(n);
        const BufferCalls c = draw();
        first_pass += c.allocations;
        EXPECT_GE(c.writes, 1) << n << " tiles: the quads are written into the buffer";
    }
    // From 10 tiles to 600: a few doublings of the vertex and the index buffers.
    EXPECT_LE(first_pass, 12);
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t n : counts) {
            show(n);
            const BufferCalls c = draw();
            EXPECT_EQ(c.allocations, 0) << n << " tiles, pass " << pass << ": no more than before";
            EXPECT_GE(c.writes, 1);
            EXPECT_LE(c.writes, 8) << n << " tiles: one write per batch drawn";
        }
    EXPECT_EQ(engine::gl::BufferData, &counting_buffer_data) << "the entry points were not reloaded meanwhile";
}

}  // namespace
