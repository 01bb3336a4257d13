#include <cstdint>
#include <utility>
#include <vector>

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

// Faces made with the same arguments share their pixels; a face made with any other argument has
// its own, as if made alone (a face of one kind never stands for one of the other kind).
TEST(UiKit, FacesShareThePixelsOfTheSameArgumentsOnly) {
    using game::ui_kit::rimmed_sprite;
    using game::ui_kit::rounded_sprite;
    const engine::SpriteRef a = rounded_sprite(30, 20, 6.0f, {1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(rounded_sprite(30, 20, 6.0f, {1.0f, 0.5f, 0.0f, 1.0f})->rgba, a->rgba);
    const engine::SpriteRef rim = rimmed_sprite(30, 20, 6.0f, 2.0f, 200, 100, 50, 0.5f);
    EXPECT_EQ(rimmed_sprite(30, 20, 6.0f, 2.0f, 200, 100, 50, 0.5f)->rgba, rim->rgba);
    const std::vector<std::pair<const char*, engine::SpriteRef>> others = {
        {"wider", rounded_sprite(31, 20, 6.0f, {1.0f, 0.5f, 0.0f, 1.0f})},
        {"taller", rounded_sprite(30, 21, 6.0f, {1.0f, 0.5f, 0.0f, 1.0f})},
        {"rounder", rounded_sprite(30, 20, 7.0f, {1.0f, 0.5f, 0.0f, 1.0f})},
        {"red", rounded_sprite(30, 20, 6.0f, {0.9f, 0.5f, 0.0f, 1.0f})},
        {"green", rounded_sprite(30, 20, 6.0f, {1.0f, 0.4f, 0.0f, 1.0f})},
        {"blue", rounded_sprite(30, 20, 6.0f, {1.0f, 0.5f, 0.1f, 1.0f})},
        {"alpha", rounded_sprite(30, 20, 6.0f, {1.0f, 0.5f, 0.0f, 0.5f})},
        {"rim width", rimmed_sprite(30, 20, 6.0f, 3.0f, 200, 100, 50, 0.5f)},
        {"rim colour", rimmed_sprite(30, 20, 6.0f, 2.0f, 200, 101, 50, 0.5f)},
        {"rim shade", rimmed_sprite(30, 20, 6.0f, 2.0f, 200, 100, 50, 0.6f)},
    };
    for (const auto& [what, s] : others) {
        EXPECT_NE(s->rgba, a->rgba) << what;
        EXPECT_NE(s->rgba, rim->rgba) << what;
        EXPECT_NE(*s->rgba, *a->rgba) << what;
        EXPECT_NE(*s->rgba, *rim->rgba) << what;
    }
}

}  // namespace
