#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "game/core/ui_kit.h"

namespace {

std::uint8_t at(const engine::SpriteRef& s, int x, int y, int channel) {
    return (*s->rgba)[static_cast<std::size_t>((y * s->width + x) * 4 + channel)];
}

TEST(UiKit, RoundedSpriteHasClearCornersASoftEdgeAndItsFill) {
    const engine::SpriteRef s = game::ui_kit::rounded_sprite(40, 20, 8.0f, {1.0f, 0.5f, 0.0f, 1.0f});
    ASSERT_TRUE(s->has_pixels());
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 20);
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 19}, {39, 19}}) EXPECT_EQ(at(s, x, y, 3), 0) << x << "," << y;
    EXPECT_EQ(at(s, 20, 10, 3), 255);
    EXPECT_EQ(at(s, 20, 0, 3), 255);  // straight edges are fully covered
    EXPECT_EQ(at(s, 20, 10, 0), 255);
    EXPECT_EQ(at(s, 20, 10, 1), 127);
    EXPECT_EQ(at(s, 20, 10, 2), 0);
    const int soft = at(s, 2, 2, 3);  // on the corner arc
    EXPECT_GT(soft, 0);
    EXPECT_LT(soft, 255);
}

TEST(UiKit, RoundedSpriteRadiusIsAtMostHalfTheShorterSide) {
    const engine::SpriteRef pill = game::ui_kit::rounded_sprite(100, 9, 4.5f);
    const engine::SpriteRef too_round = game::ui_kit::rounded_sprite(100, 9, 50.0f);
    EXPECT_EQ(*too_round->rgba, *pill->rgba);
    EXPECT_EQ(at(pill, 50, 4, 3), 255);
}

}  // namespace
