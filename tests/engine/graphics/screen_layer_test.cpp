// The world's screen layers: drawn by order, equal orders in the order they were added, and a
// removed one no more.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/screen_layer.h"

namespace {

using engine::ScreenDrawSink;
using engine::ScreenLayers;

// Draws nothing: a layer's draw function must be handed a sink, but the layers in this test just
// append their names.
struct NoSink : ScreenDrawSink {
    bool sprite_size(const engine::Sprite&, glm::ivec2&) override { return false; }
    void quad(const engine::ScreenQuad&) override {}
    void text(const engine::ScreenText&) override {}
    void masked_quad(const engine::ScreenMaskedQuad&) override {}
};

TEST(ScreenLayers, DrawBottomFirstByOrderThenInTheOrderAddedUntilRemoved) {
    ScreenLayers layers;
    std::string drawn;
    const auto layer = [&drawn](const char* name) { return [&drawn, name](ScreenDrawSink&) { drawn += name; }; };
    layers.add(5, layer("c"));
    const int b = layers.add(0, layer("b"));
    // Same order as c and added later, so d is drawn after c.
    layers.add(5, layer("d"));
    layers.add(-1, layer("a"));
    // Clears the string first, so each result shows one pass alone.
    const auto draw_all = [&] {
        drawn.clear();
        NoSink sink;
        for (const ScreenLayers::Entry& e : layers.in_order()) e.draw(sink);
        return drawn;
    };
    EXPECT_EQ(draw_all(), "abcd");
    layers.remove(b);
    EXPECT_EQ(draw_all(), "acd");
    // Order 0 falls between a at -1 and c at 5, so e takes the place b had although it was added
    // last.
    layers.add(0, layer("e"));
    EXPECT_EQ(draw_all(), "aecd") << "a layer added later goes by its order";
}

}  // namespace
