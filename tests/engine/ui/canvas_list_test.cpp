// The canvases the UI draws and hits, as the world's canvas list keeps them: root canvases of
// active objects only, by sort order and then in hierarchy order, whatever order they came in.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_query.h"
#include "tests/support/test_world.h"

namespace {

using engine::Canvas;

TEST(test_engine_ui_CanvasList, DrawOrderFollowsSortOrderThenHierarchyAndSkipsWhatIsOff) {
    test::TestWorld w;
    Canvas* a = engine::create_canvas(w.world(), "A");
    Canvas* b = engine::create_canvas(w.world(), "B");
    Canvas* c = engine::create_canvas(w.world(), "C");
    Canvas* nested = engine::create_canvas(w.world(), "Nested");
    nested->game_object().set_parent(&b->game_object());
    // A canvas below a plain object is a root canvas, met where the walk meets its parent.
    engine::GameObject* holder = w->create("Holder");
    Canvas* held = engine::create_canvas(w.world(), "Held");
    held->game_object().set_parent(holder);
    using List = std::vector<Canvas*>;
    EXPECT_EQ(engine::canvases_in_draw_order(w.world()), (List{a, b, c, held}));

    a->sort_order = 5;
    EXPECT_EQ(engine::canvases_in_draw_order(w.world()), (List{b, c, held, a}));

    // Enabled again after the others, a canvas keeps its place in the hierarchy.
    b->game_object().set_active(false);
    c->set_enabled(false);
    EXPECT_EQ(engine::canvases_in_draw_order(w.world()), (List{held, a}));
    c->set_enabled(true);
    b->game_object().set_active(true);
    EXPECT_EQ(engine::canvases_in_draw_order(w.world()), (List{b, c, held, a}));

    holder->set_active(false);
    w->destroy(&c->game_object());
    w.frame();
    EXPECT_EQ(engine::canvases_in_draw_order(w.world()), (List{b, a}));
}

}  // namespace
