// The reserved area's cut, and root canvases laying out beside it.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reserved_area.h"
#include "engine/ui/ui_object.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;

TEST(ReservedAreaCut, KeepsTheLargestSideAndTheMargin) {
    const Rect screen{{0, 0}, {1280, 720}};
    struct Case {
        const char* name;
        Rect reserved;
        Rect left;
    };
    const Case cases[] = {
        {"banner at the bottom", {{480, 670}, {320, 50}}, {{0, 0}, {1280, 646}}},
        {"banner at the top", {{480, 0}, {320, 50}}, {{0, 74}, {1280, 646}}},
        {"tall box at the left", {{0, 470}, {300, 250}}, {{324, 0}, {956, 720}}},
        {"box at the right", {{1000, 300}, {280, 100}}, {{0, 0}, {976, 720}}},
        {"outside, beyond the margin", {{0, 800}, {100, 100}}, {{0, 0}, {1280, 720}}},
        {"covers everything", {{-10, -10}, {1300, 740}}, {{640, 360}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = ReservedArea::cut(screen, c.reserved);
        EXPECT_EQ(r.min, c.left.min);
        EXPECT_EQ(r.size, c.left.size);
    }
}

TEST(ReservedAreaLayout, RootCanvasLaysOutBesideItAndABackdropBleeds) {
    uitest::UiFixture ui;
    Rect banner{{480, 670}, {320, 50}};
    bool reserving = true;
    ui.w->service<ReservedArea>().add_source([&](std::vector<Rect>& out) {
        if (reserving) out.push_back(banner);
    });
    RectTransform* button = create_ui_object(ui.w.world(), "Button", &ui.canvas->game_object(), {200, 80});
    button->set_anchors({0.5f, 0.0f}, {0.5f, 0.0f});
    button->pivot = {0.5f, 0.0f};
    button->set_anchored_position({0, 0});
    RectTransform* backdrop = create_ui_object(ui.w.world(), "Backdrop", &ui.canvas->game_object());
    backdrop->fill_parent();
    backdrop->bleeds = RectSides::all();

    // Laid out in 1280 x 646: the button sits on the area's lower edge, the backdrop covers it all.
    EXPECT_FLOAT_EQ(button->screen_rect().max().y, 646.0f);
    EXPECT_FLOAT_EQ(backdrop->screen_rect().min.y, 0.0f);
    EXPECT_FLOAT_EQ(backdrop->screen_rect().max().y, 720.0f);
    EXPECT_FLOAT_EQ(backdrop->screen_rect().size.x, 1280.0f);

    reserving = false;  // the ad goes: the layout has the whole screen again
    EXPECT_FLOAT_EQ(button->screen_rect().max().y, 720.0f);
    ui.canvas->keeps_clear = false;
    reserving = true;
    EXPECT_FLOAT_EQ(button->screen_rect().max().y, 720.0f);
}

TEST(ReservedAreaLayout, BleedingSidesReachTheScreenEdgesBelowAPanel) {
    uitest::UiFixture ui;
    bool reserving = true;
    ui.w->service<ReservedArea>().add_source([&](std::vector<Rect>& out) {
        if (reserving) out.push_back({{480, 670}, {320, 50}});
    });
    RectTransform* panel = create_ui_object(ui.w.world(), "Panel", &ui.canvas->game_object());
    panel->fill_parent();
    // Ground: its top line is laid out with the panel's controls; its other sides reach the screen's.
    RectTransform* ground = create_ui_object(ui.w.world(), "Ground", &panel->game_object(), {1000, 100}, {0, -200});
    ground->bleeds = RectSides::all_but_top();
    RectTransform* grass = create_ui_object(ui.w.world(), "Grass", &ground->game_object());
    grass->fill_parent();

    // Laid out in 1280 x 646 (centre 323): the top line at 323 + 150, the rest the screen's foot and sides.
    for (const RectTransform* r : {ground, grass}) {
        EXPECT_FLOAT_EQ(r->screen_rect().min.y, 473.0f);
        EXPECT_FLOAT_EQ(r->screen_rect().max().y, 720.0f);
        EXPECT_FLOAT_EQ(r->screen_rect().min.x, 0.0f);
        EXPECT_FLOAT_EQ(r->screen_rect().max().x, 1280.0f);
    }
    reserving = false;  // the line follows the layout: 360 + 150
    EXPECT_FLOAT_EQ(ground->screen_rect().min.y, 510.0f);
    EXPECT_FLOAT_EQ(grass->screen_rect().max().y, 720.0f);
}

}  // namespace
