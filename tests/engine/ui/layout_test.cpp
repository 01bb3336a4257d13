#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

void expect_rect(const Rect& r, glm::vec2 min, glm::vec2 size, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.min.x, min.x, 1e-2f);
    EXPECT_NEAR(r.min.y, min.y, 1e-2f);
    EXPECT_NEAR(r.size.x, size.x, 1e-2f);
    EXPECT_NEAR(r.size.y, size.y, 1e-2f);
}

struct LayoutCase {
    glm::vec2 screen;
    float match;
    Rect corner, bottom_band, nested;  // expected screen rects
};

// One world resized from row to row: anchored positions must survive a resize.
TEST(test_engine_ui_Layout, AnchorsAndPivotFollowTheScreenSize) {
    uitest::UiFixture f;
    GameObject* root = &f.canvas->game_object();

    RectTransform* corner = create_ui_object(f.w.world(), "corner", root, {200, 100});
    corner->set_anchors({1, 1}, {1, 1});
    corner->pivot = {1, 1};
    corner->set_anchored_position({-10, -20});

    RectTransform* band = create_ui_object(f.w.world(), "band", root, {-20, 0});
    band->set_anchors({0, 0}, {1, 0.5f});

    RectTransform* nested = create_ui_object(f.w.world(), "nested", &corner->game_object(), {50, 50});
    nested->set_anchors({0, 0}, {0, 0});
    nested->pivot = {0, 0};
    nested->set_anchored_position({5, 5});

    const LayoutCase cases[] = {
        {{1280, 720}, 0.0f, {{1070, 20}, {200, 100}}, {{10, 360}, {1260, 360}}, {{1075, 65}, {50, 50}}},
        {{2560, 1440}, 0.0f, {{2140, 40}, {400, 200}}, {{20, 720}, {2520, 720}}, {{2150, 130}, {100, 100}}},
        // Wider screen following the width: scale 1.5, the canvas is 1280x480 units.
        {{1920, 720}, 0.0f, {{1605, 30}, {300, 150}}, {{15, 360}, {1890, 360}}, {{1612.5f, 97.5f}, {75, 75}}},
        // The same screen following the height: scale 1, the canvas is 1920x720 units.
        {{1920, 720}, 1.0f, {{1710, 20}, {200, 100}}, {{10, 360}, {1900, 360}}, {{1715, 65}, {50, 50}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        f.w->service<Screen>().size = c.screen;
        f.canvas->match_width_or_height = c.match;
        f.w.frame();
        expect_rect(corner->screen_rect(), c.corner.min, c.corner.size, "corner");
        expect_rect(band->screen_rect(), c.bottom_band.min, c.bottom_band.size, "band");
        expect_rect(nested->screen_rect(), c.nested.min, c.nested.size, "nested");
        EXPECT_EQ(corner->anchored_position(), glm::vec2(-10, -20));
    }
}

TEST(test_engine_ui_Layout, ScreenPointsRoundTripThroughCanvasPositions) {
    uitest::UiFixture f;
    f.w->service<Screen>().size = {1920, 1080};  // scale 1.5
    GameObject* panel = f.image("panel", {700, 500}, {300, 200});
    panel->transform().set_local_scale({2, 2, 1});  // a tweened scale counts too
    GameObject* piece = f.image("piece", {0, 0}, {40, 40}, panel);
    RectTransform* rt = piece->get_component<RectTransform>();

    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(333.5f, 812.25f), glm::vec2(1919, 1079)}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const glm::vec2 local = rt->screen_to_local(p);
        EXPECT_NEAR(glm::distance(rt->local_to_screen(local), p), 0.0f, 1e-2f);

        // A pointer position is a valid place for a piece, whichever way it is set.
        rt->set_screen_position(p);
        EXPECT_NEAR(glm::distance(rt->screen_position(), p), 0.0f, 1e-2f);
        EXPECT_TRUE(rt->contains_screen_point(p));
        rt->set_screen_position({5, 5});
        piece->transform().set_position({p, 0.0f});
        EXPECT_NEAR(glm::distance(rt->screen_position(), p), 0.0f, 1e-2f);
        EXPECT_NEAR(glm::distance(rt->screen_rect().center(), p), 0.0f, 1e-2f);
        EXPECT_NEAR(rt->screen_rect().width(), 40 * 1.5f * 2, 1e-2f);
    }
}

TEST(test_engine_ui_Layout, ReparentingKeepingWorldPlacementKeepsTheScreenPlace) {
    uitest::UiFixture f;
    GameObject* slot = f.image("slot", {200, 300});
    GameObject* piece = f.image("piece", {900, 400}, {80, 80});
    RectTransform* rt = piece->get_component<RectTransform>();
    rt->set_screen_position({210, 290});

    piece->set_parent(slot, true);
    f.w.frames(2);
    EXPECT_NEAR(glm::distance(rt->screen_position(), glm::vec2(210, 290)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(rt->anchored_position(), glm::vec2(10, 10)), 0.0f, 1e-3f);  // y up in canvas units
    EXPECT_NEAR(piece->transform().local_scale().x, 1.0f, 1e-5f);

    // From now on it moves with the slot.
    slot->get_component<RectTransform>()->set_screen_position({600, 300});
    EXPECT_NEAR(glm::distance(rt->screen_position(), glm::vec2(610, 290)), 0.0f, 1e-3f);
}

}  // namespace
