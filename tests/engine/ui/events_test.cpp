/*
 * Sends presses, moves and releases through a UI fixture and checks which components hear them and
 * in what order. The small handler components append to one shared log, so the order across
 * several objects can be compared in one go. The drag tests start from a common scene of
 * background, slot and piece; the others build their own elements to test clicks, bubbling,
 * raycasts and pointer capture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_query.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Hears every pointer event and writes "name:event" to a shared log.
struct Recorder : Component, PointerDownHandler, PointerUpHandler, PointerClickHandler, DropHandler {
    // In log(log) the outer name is the member and the inner one the parameter. The component only
    // points to the log, which belongs to the test or its fixture.
    explicit Recorder(Log* log) : log(log) {}
    Log* log;
    void note(const char* what) { log->push_back(name() + ":" + what); }
    void on_pointer_down(const PointerEvent&) override { note("down"); }
    void on_pointer_up(const PointerEvent&) override { note("up"); }
    void on_pointer_click(const PointerEvent&) override { note("click"); }
    void on_drop(const PointerEvent& e) override {
        note("drop");
        last_dropped = e.dragged;
    }
    Ref<GameObject> last_dropped;
};

// A piece that follows the pointer and lets hits through while dragged, as the drag games' pieces do.
struct Piece : Component, BeginDragHandler, DragHandler, EndDragHandler {
    explicit Piece(Log* log) : log(log) {}
    Log* log;
    void on_begin_drag(const PointerEvent&) override {
        log->push_back(name() + ":begin");
        // The piece sits under the pointer and above the slot, so while it took hits itself the
        // slot would not be found for the drop.
        game_object().get_component<Image>()->raycast_target = false;
    }
    void on_drag(const PointerEvent& e) override {
        // Folds a run of drag events into one entry, so the expected logs don't depend on the
        // number of moves. The empty check has to come first, as back() needs an element.
        if (log->empty() || log->back() != name() + ":drag") log->push_back(name() + ":drag");
        transform().set_position({e.position, 0.0f});
    }
    void on_end_drag(const PointerEvent&) override {
        log->push_back(name() + ":end");
        // Runs only if the drag end arrives; a piece whose component was switched off at the drop
        // keeps its image closed to hits.
        game_object().get_component<Image>()->raycast_target = true;
    }
};

// A slot that keeps a piece by switching its drag component off, so the piece gets no drag end.
struct KeepingSlot : Component, DropHandler {
    explicit KeepingSlot(Log* log) : log(log) {}
    Log* log;
    void on_drop(const PointerEvent& e) override {
        log->push_back(name() + ":drop");
        // The dragged object must carry a Piece, as the result is used directly. Switching it off
        // here works because the drop comes before the drag end.
        e.dragged->get_component<Piece>()->set_enabled(false);
    }
};

struct DragFixture : uitest::UiFixture {
    Log log;
    // Members are built in the order they are declared, after the base fixture that image() needs.
    // The background thus comes first and lies below the slot and the piece.
    GameObject* background = image("background", {640, 360}, {1280, 720});
    GameObject* slot = image("slot", {240, 360});
    GameObject* piece = image("piece", {640, 360});
    DragFixture() { piece->add_component<Piece>(&log); }

    // Presses at the piece's starting place, so the piece must still be there when this is called.
    // The first move of 40 pixels is enough to start the drag, and the pointer reaches the target
    // before it is released.
    void drag_to(glm::vec2 target) {
        press({640, 360});
        move({600, 360});
        move({400, 360});
        move(target);
        release(target);
    }
};

TEST(test_engine_ui_Drag, DropOnTargetComesBeforeDragEnd) {
    DragFixture f;
    Recorder* slot = f.slot->add_component<Recorder>(&f.log);
    f.drag_to({240, 350});
    EXPECT_EQ(f.log, (Log{"piece:begin", "piece:drag", "slot:drop", "piece:end"}));
    EXPECT_EQ(slot->last_dropped.get(), f.piece);
    // The target is 10 pixels above the slot's centre, so this shows that the piece stays at the
    // pointer and does not snap to the slot.
    EXPECT_NEAR(glm::distance(f.piece->get_component<RectTransform>()->screen_position(), glm::vec2(240, 350)), 0.0f, 1e-3f);
}

TEST(test_engine_ui_Drag, NoDropWhenReleasedAwayFromATarget) {
    DragFixture f;
    // The slot would log a drop if one reached it, so the log below proves that none did.
    f.slot->add_component<Recorder>(&f.log);
    f.drag_to({1000, 100});  // over the background, which has no handler
    EXPECT_EQ(f.log, (Log{"piece:begin", "piece:drag", "piece:end"}));
}

TEST(test_engine_ui_Drag, SmallMovesAreNoDragAndAHandlerDisabledAtDropGetsNoDragEnd) {
    DragFixture f;
    f.press({640, 360});
    // A shift of 3 by 2 is about 3.6 pixels. The piece has not moved, so drag_to can still pick it
    // up at its old place.
    f.move({643, 362});  // under the threshold
    f.release({643, 362});
    EXPECT_TRUE(f.log.empty());

    f.slot->add_component<KeepingSlot>(&f.log);
    f.drag_to({240, 360});
    EXPECT_EQ(f.log, (Log{"piece:begin", "piece:drag", "slot:drop"}));
    // The event system must finish the drag even though no handler was left to hear the end.
    EXPECT_FALSE(f.w->service<EventSystem>().dragging());

    f.log.clear();  // a kept piece can never be dragged again
    // This is where the piece was dropped. Its component is off and its image still lets hits
    // through, so the press starts nothing.
    f.press({240, 360});
    f.move({500, 500});
    f.release({500, 500});
    EXPECT_TRUE(f.log.empty());
}

// One press and release with the number of clicks each button should count.
struct ClickCase {
    const char* name;
    glm::vec2 press, release;
    int clicks_a, clicks_b;
};

TEST(test_engine_ui_Click, OnlyWhenDownAndUpOnTheSameElement) {
    // In the first case the pointer moves about 11 pixels and still clicks: the element under it
    // decides, not whether it stayed still.
    const ClickCase cases[] = {
        {"same element", {200, 200}, {210, 205}, 1, 0},
        {"down on A, up on B", {200, 200}, {600, 200}, 0, 0},
        {"down on B, up on A", {600, 200}, {200, 200}, 0, 0},
        {"down off, up on A", {900, 600}, {200, 200}, 0, 0},
        {"child label of B", {620, 200}, {620, 200}, 0, 1},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so no press or click carries over from the one before.
        uitest::UiFixture f;
        int clicks_a = 0, clicks_b = 0;
        f.image("A", {200, 200})->add_component<Button>()->on_click.add([&] { ++clicks_a; });
        GameObject* b = f.image("B", {600, 200});
        b->add_component<Button>()->on_click.add([&] { ++clicks_b; });
        f.image("label", {620, 200}, {20, 20}, b);  // takes the hit, bubbles to B
        f.press(c.press);
        f.move((c.press + c.release) * 0.5f);
        f.release(c.release);
        EXPECT_EQ(clicks_a, c.clicks_a);
        EXPECT_EQ(clicks_b, c.clicks_b);
    }
}

TEST(test_engine_ui_Click, ButtonIsPressedWhileHeldOnIt) {
    uitest::UiFixture f;
    Button* b = f.image("A", {200, 200})->add_component<Button>();
    f.press({200, 200});
    EXPECT_TRUE(b->pressed());
    // While the pointer is held, the pressed state follows whether it is over the button: it goes
    // when the pointer leaves and comes back when it returns.
    f.move({400, 400});
    EXPECT_FALSE(b->pressed());
    f.move({200, 200});
    EXPECT_TRUE(b->pressed());
    f.release({200, 200});
    EXPECT_FALSE(b->pressed());
}

TEST(test_engine_ui_Events, DisabledComponentsAndInactiveObjectsGetNone) {
    uitest::UiFixture f;
    Log log;
    GameObject* panel = f.image("panel", {400, 400}, {400, 400});
    panel->add_component<Recorder>(&log);
    // Shares the panel's centre, so the same tap position serves every step and meets the child
    // first while it takes hits.
    GameObject* child = f.image("child", {400, 400});
    child->set_parent(panel, true);
    Recorder* child_rec = child->add_component<Recorder>(&log);
    Button* button = child->add_component<Button>();
    int clicks = 0;
    button->on_click.add([&] { ++clicks; });

    f.tap({400, 400});
    // Both components on the child hear the click, but the panel hears nothing: an event stops at
    // the first object that handles it.
    EXPECT_EQ(log, (Log{"child:down", "child:up", "child:click"}));
    EXPECT_EQ(clicks, 1);

    // Disabled handlers do not count: the events bubble past them to the panel.
    log.clear();
    child_rec->set_enabled(false);
    // The button has to go off as well, or it would still take the click and keep it from the
    // panel.
    button->set_enabled(false);
    f.tap({400, 400});
    EXPECT_EQ(log, (Log{"panel:down", "panel:up", "panel:click"}));
    EXPECT_EQ(clicks, 1);

    // An inactive object takes no hits at all, and nor does its subtree.
    log.clear();
    // Enabled again so that the inactive object alone explains why the child hears nothing.
    child_rec->set_enabled(true);
    child->set_active(false);
    f.tap({400, 400});
    EXPECT_EQ(log, (Log{"panel:down", "panel:up", "panel:click"}));
    panel->set_active(false);
    log.clear();
    f.tap({400, 400});
    EXPECT_TRUE(log.empty());

    // A non-interactable group above a button stops its click.
    child->set_active(true);
    panel->set_active(true);
    button->set_enabled(true);
    // The group sits on the panel but also governs the button on the child below it. The count
    // stays at 1 from the first tap.
    panel->add_component<CanvasGroup>()->interactable = false;
    f.tap({400, 400});
    EXPECT_EQ(clicks, 1);
}

TEST(test_engine_ui_Raycast, HitSwitchesAndDrawOrder) {
    uitest::UiFixture f;
    GameObject* below = f.image("below", {300, 300}, {200, 200});
    GameObject* group = f.image("group", {300, 300}, {200, 200});
    GameObject* above = f.image("above", {300, 300}, {50, 50}, group);
    World& w = f.w.world();

    // Topmost first: a child is above its parent, and a later sibling above an earlier one.
    EXPECT_EQ(raycast_all(w, {300, 300}), (std::vector<GameObject*>{above, group, below}));
    // x 380 is inside the 200 to 400 of the larger images but outside the 275 to 325 of the small
    // one.
    EXPECT_EQ(raycast_all(w, {380, 300}), (std::vector<GameObject*>{group, below}));
    EXPECT_TRUE(raycast_all(w, {800, 300}).empty());

    above->get_component<Image>()->raycast_target = false;
    EXPECT_EQ(raycast_top(w, {300, 300}), group);

    above->get_component<Image>()->raycast_target = true;
    auto* g = group->add_component<CanvasGroup>();
    g->blocks_raycasts = false;
    // The switch covers the group's whole subtree, so the child image disappears from the hits
    // too.
    EXPECT_EQ(raycast_all(w, {300, 300}), (std::vector<GameObject*>{below}));
    g->set_enabled(false);
    EXPECT_EQ(raycast_top(w, {300, 300}), above);

    // A canvas with a higher sort order is on top, even if created first or earlier in the list.
    Canvas* popup = create_canvas(w, "Popup", 5);
    // Sibling order alone would now put the popup on top, so the next checks show that sort order
    // comes first.
    popup->game_object().set_as_last_sibling();
    RectTransform* cover = create_ui_object(w, "cover", &popup->game_object(), {1280, 720});
    cover->game_object().add_component<Image>();
    f.canvas->sort_order = 10;
    EXPECT_EQ(raycast_top(w, {300, 300}), above);
    // Nothing on the fixture's canvas lies at this point, so the hit falls through to the lower
    // canvas.
    EXPECT_EQ(raycast_top(w, {800, 300}), &cover->game_object());
    f.canvas->sort_order = 0;
    EXPECT_EQ(raycast_top(w, {300, 300}), &cover->game_object());
}

}  // namespace

TEST(test_engine_ui_Click, NoPressWhileSomethingAboveEverySceneHoldsThePointer) {
    uitest::UiFixture f;
    int clicks = 0;
    f.image("A", {200, 200})->add_component<Button>()->on_click.add([&] { ++clicks; });
    bool captured = true;
    f.input();  // sampling first; the hook below runs after it, as a full-screen ad's tap handling does
    // Sets the flag anew on each Input phase. The lambda reads the variable by reference, so
    // changing it below takes effect without another hook.
    f.w->add_phase_hook(engine::FramePhase::Input, [&] { f.input().set_pointer_captured(captured); });
    f.tap({200, 200});
    EXPECT_EQ(clicks, 0);
    captured = false;
    f.tap({200, 200});
    // One click and not two: the tap made during the capture is lost, not delivered later.
    EXPECT_EQ(clicks, 1);
}
