/*
 * Checks how labels are read as whole numbers, how screen nodes are put in order, and when the
 * joystick counts as shown. The number cases call the parser directly. The other tests build UI
 * objects under the canvas in Screen, run a frame so that the screen tree takes them in, and then
 * query the tree. A change to the UI needs another frame before the next query can reflect it.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/screen_reader.h"
#include "engine/character/joystick.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "tests/support/test_world.h"

namespace {

// Space around the digits is ignored, but other text makes the whole label unreadable. 99999999999
// does not fit a 32-bit int and gives no value instead of a wrapped one.
TEST(ScreenReader, ReadsWholeNumbersOnly) {
    const struct {
        const char* label;
        std::optional<int> read;
    } cases[] = {{"7", 7}, {" 12\n", 12}, {"-3", -3}, {"0", 0}, {"", std::nullopt}, {"  ", std::nullopt},
                 {"7 apples", std::nullopt}, {"seven", std::nullopt}, {"3.5", std::nullopt}, {"+", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(autopilot::number(c.label), c.read) << '"' << c.label << '"';
}

// A 1280×720 canvas, one canvas unit a pixel.
struct Screen {
    // Declared first because canvas and tree are initialised from it, in declaration order.
    test::TestWorld w;
    engine::Canvas* canvas = engine::create_canvas(w.world(), "canvas");
    engine::ScreenTree& tree = w->service<engine::ScreenTree>();

    engine::RectTransform* box(const char* name, glm::vec2 size, glm::vec2 at) {
        engine::RectTransform* rt = engine::create_ui_object(w.world(), name, &canvas->game_object(), size, at);
        rt->game_object().add_component<engine::Image>();
        return rt;
    }
};

TEST(ScreenReader, PutsNodesInARowFromLeftToRight) {
    Screen s;
    // Created in the order b, c, a, so creation order would read "bca"; sorting on x (-300, 100,
    // 400) gives "abc".
    for (const auto& [label, x] : {std::pair{"b", 100.0f}, std::pair{"c", 400.0f}, std::pair{"a", -300.0f}}) {
        engine::RectTransform* rt = engine::create_ui_object(s.w.world(), label, &s.canvas->game_object(), {80, 40}, {x, 0});
        rt->game_object().add_component<engine::Text>(label);
    }
    s.w.frame();
    std::string row;
    for (const engine::ScreenNode* n : autopilot::left_to_right(s.tree, engine::ScreenRole::Text)) row += n->label;
    EXPECT_EQ(row, "abc");
}

TEST(ScreenReader, SeesTheStickOnlyWhenAPressWouldReachIt) {
    Screen s;
    // Offsets run from the canvas centre (640, 360) with y up, while screen pixels run with y
    // down: x = 640 - 440 = 200 and y = 360 + 160 = 520.
    engine::RectTransform* area = s.box("stick", {200, 200}, {-440, -160});
    auto* stick = area->game_object().add_component<engine::Joystick>();
    s.w.frame();

    const engine::ScreenNode* seen = autopilot::shown_stick(s.tree);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->object.get(), &stick->game_object());
    const autopilot::StickPlace place = autopilot::stick_place(*seen);
    EXPECT_NEAR(place.centre.x, 200.0f, 0.5f);
    EXPECT_NEAR(place.centre.y, 520.0f, 0.5f);
    EXPECT_NEAR(place.radius, 100.0f, 0.5f);
    // Each axis is scaled by the radius separately: x = 200 + 100 and y = 520 - 100.
    const glm::vec2 forward_right = place.point_for({1.0f, 1.0f});  // forward is up on the screen
    EXPECT_NEAR(forward_right.x, 300.0f, 0.5f);
    EXPECT_NEAR(forward_right.y, 420.0f, 0.5f);

    engine::RectTransform* popup = s.box("popup", {100, 100}, {0, 0});
    popup->fill_parent();
    s.w.frame();
    EXPECT_EQ(autopilot::shown_stick(s.tree), nullptr);
    // The popup goes first, so the null below comes from the inactive stick and not from something
    // covering it.
    popup->game_object().set_active(false);
    area->game_object().set_active(false);
    s.w.frame();
    EXPECT_EQ(autopilot::shown_stick(s.tree), nullptr);
}

}  // namespace
