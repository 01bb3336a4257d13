/*
 * Rubs a scratch-off layer and reads back how much cover is left, where 255 is untouched and 0 is
 * cleared. The fixture lays out one layer at a known corner, so a screen point less that corner is
 * a point on the layer, and also a mask pixel when the surface has the layer's size. Strokes go in
 * either as pointer input, one sample a frame, or straight through scratch with two screen points.
 * The tests then follow the mask on to the cleared share, the completion event and the box of
 * changed pixels.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/scratch_layer.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Opaque where `opaque(x, y)`, transparent elsewhere.
template <class Opaque>
SpriteRef sprite(int w, int h, Opaque opaque) {
    // Everything starts at 255 and the loop rewrites only the fourth byte of a pixel, its alpha.
    // With w 400, pixel (3, 2) has its alpha at (2 * 400 + 3) * 4 + 3 = 3215.
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t(w) * std::size_t(h) * 4, std::uint8_t(255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) (*pixels)[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] = opaque(x, y) ? 255 : 0;
    auto s = std::make_shared<Sprite>();
    s->width = w;
    s->height = h;
    s->rgba = std::move(pixels);
    return s;
}
SpriteRef solid(int w, int h) {
    return sprite(w, h, [](int, int) { return true; });
}

// A layer whose top-left corner is at screen (140, 160); canvas units are screen pixels here.
struct ScratchFixture : uitest::UiFixture {
    ScratchLayer* layer = nullptr;
    glm::vec2 corner{140.0f, 160.0f};

    ScratchLayer* make(glm::vec2 size, SpriteRef surface, float brush = 20.0f) {
        RectTransform* rt = create_ui_object(w.world(), "Layer", &canvas->game_object(), size);
        // The position is that of the rect's centre, hence the half size: 1000 x 400 goes to (640,
        // 360), which puts the corner at (140, 160).
        rt->set_screen_position(corner + size * 0.5f);
        layer = rt->game_object().add_component<ScratchLayer>();
        layer->brush_radius = brush;
        layer->set_surface(std::move(surface));
        w.frame();
        return layer;
    }
    // A finger stroke through `points`, one pointer sample a frame.
    void stroke(const std::vector<glm::vec2>& points) {
        // Needs at least one point, as front() and back() of an empty vector are undefined. The
        // release repeats the last point, so it adds no path of its own.
        press(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) move(points[i]);
        release(points.back());
    }
};

TEST(ScratchLayer, AFastStrokeClearsTheWholePathBetweenSamplesWithASoftEdge) {
    // Samples 300 px apart, fifteen brush widths: clearing only at the samples would leave gaps.
    ScratchFixture f;
    ScratchLayer* layer = f.make({1000.0f, 400.0f}, solid(1000, 400));
    f.stroke({{200.0f, 360.0f}, {500.0f, 360.0f}, {800.0f, 360.0f}, {1100.0f, 360.0f}});
    const int row = 360 - 160;
    // Columns 60 to 960 are screen x 200 to 1100, the first and last samples, less the corner's
    // 140.
    for (int x = 60; x <= 960; ++x) ASSERT_EQ(layer->cover_at(x, row), 0) << "a gap at x " << x;

    struct Probe {
        int dy;
        std::uint8_t cover;
    };
    // Radius 20 with 0.4 softness: fully clear within 12, fading out to 20, untouched beyond.
    for (const Probe& p : {Probe{11, 0}, Probe{-11, 0}, Probe{21, 255}, Probe{-21, 255}})
        EXPECT_EQ(layer->cover_at(500, row + p.dy), p.cover) << "dy " << p.dy;
    // Halfway through the fade from 12 to 20. Only a value strictly between the ends is asked for,
    // so the shape of the falloff is left open.
    const std::uint8_t edge = layer->cover_at(500, row + 16);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // Before the first sample and after the last, only the brush's round cap is cleared.
    EXPECT_EQ(layer->cover_at(200 - 140 - 21, row), 255);
}

TEST(ScratchLayer, StrokeTurningCornersAndDiagonalsLeavesNoGap) {
    ScratchFixture f;
    ScratchLayer* layer = f.make({1000.0f, 400.0f}, solid(1000, 400), 10.0f);
    const std::vector<glm::vec2> path{{150.0f, 170.0f}, {700.0f, 540.0f}, {1120.0f, 180.0f}};
    f.stroke(path);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        for (float t = 0.0f; t <= 1.0f; t += 0.002f) {
            // Steps of 0.002 are under 1.4 px on these segments, and int() shifts the probe by
            // less than a pixel per axis, well within the part the brush clears fully.
            const glm::vec2 p = glm::mix(path[i], path[i + 1], t) - f.corner;
            ASSERT_EQ(layer->cover_at(int(p.x), int(p.y)), 0) << "segment " << i << " at " << t;
        }
}

TEST(ScratchLayer, BrushStaysRoundOnScreenOverAStretchedMask) {
    // 100 x 100 mask pixels shown over 400 x 200: one pixel is 4 units wide and 2 high.
    ScratchFixture f;
    ScratchLayer* layer = f.make({400.0f, 200.0f}, solid(100, 100), 40.0f);
    // Equal ends make a single dab. With softness 0.4 it clears fully within 24 units. Column 55
    // has its centre at 55.5 * 4 = 222, 22 units from the middle, and row 61 at 61.5 * 2 = 123, 23
    // units from it.
    layer->scratch(f.corner + glm::vec2(200.0f, 100.0f), f.corner + glm::vec2(200.0f, 100.0f));
    EXPECT_EQ(layer->cover_at(50, 50), 0);
    EXPECT_EQ(layer->cover_at(50 + 5, 50), 0);     // 22 units right: cleared
    EXPECT_EQ(layer->cover_at(50 + 11, 50), 255);  // 46 units: beyond the rim
    EXPECT_EQ(layer->cover_at(50, 50 + 11), 0);    // 23 units down: cleared
    EXPECT_EQ(layer->cover_at(50, 50 + 21), 255);  // 43 units
}

TEST(ScratchLayer, ShareCountsOnlyTheDrawingsOwnPixels) {
    // The drawing fills the left half; the right half is a transparent margin.
    ScratchFixture f;
    ScratchLayer* layer = f.make({400.0f, 200.0f}, sprite(400, 200, [](int x, int) { return x < 200; }));
    EXPECT_EQ(layer->drawing_pixels(), 200 * 200);
    // Starts at layer x 225, so the brush of radius 20 reaches back to 205 and stays off the
    // drawing, which ends at 200.
    for (float y = 160.0f; y <= 360.0f; y += 10.0f) layer->scratch({365.0f, y}, {540.0f, y});
    EXPECT_EQ(layer->cleared_share(), 0.0f) << "rubbing the margin uncovers none of the drawing";
    // Rows are 10 apart and each clears 12 to both sides, so the bands overlap and leave nothing
    // between them.
    for (float y = 160.0f; y <= 360.0f; y += 10.0f) layer->scratch({140.0f, y}, {340.0f, y});
    EXPECT_FLOAT_EQ(layer->cleared_share(), 1.0f);
}

TEST(ScratchLayer, SurfaceWithoutPixelsCountsTheWholeLayer) {
    ScratchFixture f;
    ScratchLayer* layer = f.make({200.0f, 200.0f}, named_sprite("emoji:🌞"));
    EXPECT_EQ(layer->mask_size(), layer->named_mask_size);
    // With no alpha to consult, the full mask counts as drawing, whatever the layer's size on
    // screen.
    EXPECT_EQ(layer->drawing_pixels(), 256 * 256);
    layer->scratch({240.0f, 260.0f}, {240.0f, 260.0f});
    EXPECT_GT(layer->cleared_share(), 0.0f);
}

TEST(ScratchLayer, CompletionFiresOnceWhenTheShareIsReachedAndAgainOnlyAfterAReset) {
    ScratchFixture f;
    ScratchLayer* layer = f.make({400.0f, 200.0f}, solid(400, 200));
    layer->complete_share = 0.5f;
    int fired = 0;
    layer->on_complete.add([&] { ++fired; });
    auto rub_columns = [&](float from, float to) {
        for (float x = from; x <= to; x += 10.0f) layer->scratch({x, 160.0f}, {x, 360.0f});
    };
    // Ends at layer x 100. Even with the rim, 120 of 400 columns are touched, a share of 0.3 at
    // most.
    rub_columns(140.0f, 240.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(layer->completed());
    // Ends at layer x 220, past the middle, so the share crosses 0.5 during this rub.
    rub_columns(240.0f, 360.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(layer->completed());
    rub_columns(360.0f, 540.0f);
    EXPECT_EQ(fired, 1) << "rubbing on after the threshold notifies nothing more";

    layer->reset();
    EXPECT_EQ(layer->cleared_share(), 0.0f);
    EXPECT_FALSE(layer->completed());
    rub_columns(140.0f, 540.0f);
    EXPECT_EQ(fired, 2);
}

TEST(ScratchLayer, DirtyBoxHoldsOnlyWhatChangedSinceItWasTaken) {
    ScratchFixture f;
    ScratchLayer* layer = f.make({400.0f, 200.0f}, solid(400, 200));
    // Holding the old mask keeps it alive, so the pointer comparison at the end can't be fooled by
    // a reused address.
    const std::shared_ptr<ScratchMask> mask = layer->mask();
    const PixelBox all = mask->take_dirty();
    EXPECT_EQ(all.x0, 0);
    EXPECT_EQ(all.y0, 0);
    EXPECT_EQ(all.x1, 400);
    EXPECT_EQ(all.y1, 200);
    EXPECT_TRUE(mask->take_dirty().empty());

    layer->scratch(f.corner + glm::vec2(100.0f, 50.0f), f.corner + glm::vec2(160.0f, 50.0f));
    const PixelBox box = mask->take_dirty();
    // The stroke's box grown by the radius. The upper limits have one more because x1 and y1 are
    // exclusive, as the full box of 400 x 200 above shows.
    EXPECT_GE(box.x0, 100 - 20);
    EXPECT_LE(box.x1, 160 + 21);
    EXPECT_GE(box.y0, 50 - 20);
    EXPECT_LE(box.y1, 50 + 21);
    EXPECT_LT(box.x0, 100);
    EXPECT_GT(box.y1, 50);

    layer->scratch(f.corner + glm::vec2(100.0f, 50.0f), f.corner + glm::vec2(160.0f, 50.0f));
    EXPECT_TRUE(mask->take_dirty().empty()) << "rubbing a cleared place again changes nothing";
    layer->set_surface(solid(400, 200));
    EXPECT_NE(layer->mask(), mask) << "a new surface starts a new mask for the GPU copy to pick up";
}

}  // namespace
