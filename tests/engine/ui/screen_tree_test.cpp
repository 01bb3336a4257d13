/*
 * Builds small UI and 3D scenes in a test world and checks the list of nodes that the screen tree
 * gives for them, from the back-most to the top-most. Most expectations come from a second source
 * that answers the same question: the draw walk, find_buttons, raycast_top, the main camera or a
 * walking controller. One fixture makes images and labelled buttons, and a second adds a tagged
 * camera and world objects. A test arranges its objects, steps a frame or invalidates the tree
 * where a property changed after a build, then looks its nodes up again.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/interstitial_ad.h"
#include "engine/ads/offline_ad_network.h"
#include "engine/camera/camera.h"
#include "engine/character/joystick.h"
#include "engine/character/third_person_controller.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/handler_lookup.h"
#include "engine/ui/screen_tree.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// The tree is the world's own service, so objects the tests create register with it without
// further set-up. The base fixture is constructed first, which is why `w` can be used in the
// member initialiser.
struct TreeFixture : uitest::UiFixture {
    ScreenTree& tree = w->service<ScreenTree>();

    // Makes two graphics: the picture that carries the Button, and a Text on a child object. A
    // shown button therefore adds two nodes, and the label is child 0 of the returned object,
    // which later tests rely on.
    GameObject* button(const std::string& name, glm::vec2 at, const std::string& label, GameObject* parent = nullptr) {
        GameObject* o = image(name, at, {160, 60}, parent);
        o->add_component<Button>();
        RectTransform* t = create_ui_object(w.world(), name + " label", o, {140, 40});
        t->game_object().add_component<Text>(label);
        return o;
    }
    // Searches by object identity and gives null when the object has no node, which is how the
    // tests say "not shown". It asks the tree again on each call, so a result fetched before a
    // change should not be reused after it.
    const ScreenNode* node_of(const GameObject* o) {
        for (const ScreenNode& n : tree.nodes())
            if (n.object.get() == o) return &n;
        return nullptr;
    }
    // Keeps the order of the nodes, back to front, so a whole list can be compared with the draw
    // order.
    std::vector<GameObject*> listed() {
        std::vector<GameObject*> out;
        for (const ScreenNode& n : tree.nodes()) out.push_back(n.object.get());
        return out;
    }
};

TEST(test_engine_ui_ScreenTree, OrderAndVisibilityAgreeWithTheDrawWalkAndFindButtons) {
    TreeFixture f;
    World& w = f.w.world();
    // A popup canvas made first but sorted above the main one.
    Canvas* popup = create_canvas(w, "Popup", 5);
    // These two moves leave the popup before the main canvas in the hierarchy. Hierarchy order
    // alone would draw it underneath, so finding it on top proves that the sort order decided.
    popup->game_object().set_as_last_sibling();
    f.canvas->game_object().set_as_last_sibling();
    GameObject* play = f.button("play", {200, 200}, "Play");
    // Lies wholly under the popup's cover: the button spans x 520 to 680 and y 170 to 230, the
    // cover x 450 to 750 and y 50 to 350.
    GameObject* covered = f.button("covered", {600, 200}, "Covered");
    GameObject* locked = f.button("locked", {200, 500}, "Locked");
    locked->get_component<Button>()->interactable = false;
    GameObject* faded = f.image("faded", {900, 500}, {200, 200});
    // The alpha of a group also applies to what is below it, so the button inside has to vanish
    // with the panel.
    faded->add_component<CanvasGroup>()->alpha = 0.0f;
    f.button("in faded", {900, 500}, "Gone", faded);
    f.button("hidden", {1000, 200}, "Hidden")->set_active(false);
    // Spans x 1920 to 2080, past the right edge of a 1280 wide screen, so it is active and opaque
    // but has no node.
    f.button("away", {2000, 200}, "Away");
    GameObject* empty = f.image("empty text", {400, 650});
    // The object now has an Image and a Text of blanks. The text counts as not shown, but that
    // must not take the picture's node away.
    empty->add_component<Text>("   ");
    create_ui_object(w, "cover", &popup->game_object(), {300, 300})->set_screen_position({600, 200});
    GameObject* cover = popup->game_object().child(0);
    cover->add_component<Image>();
    // A canvas of the same sort order later in the hierarchy draws above the main one.
    Canvas* tie = create_canvas(w, "Tie", 0);
    GameObject* tied = &create_ui_object(w, "tied", &tie->game_object(), {50, 50})->game_object();
    tied->add_component<Image>();
    f.w.frame();

    // What the draw walk shows, with the same rules: groups' alpha, size, on screen, texts non-empty.
    std::vector<GameObject*> expected;
    const Rect screen{glm::vec2(0.0f), glm::vec2(1280, 720)};
    for_each_graphic_in_draw_order(w, [&](const GraphicDraw& d) {
        GameObject* o = &d.graphic->game_object();
        if (d.alpha <= 0.0f || !d.screen_rect.overlaps(screen)) return;
        // The search gives npos for an empty string as well as for one of spaces, so one test
        // covers both.
        if (auto* t = dynamic_cast<const Text*>(d.graphic); t && (t->text.find_first_not_of(' ') == std::string::npos))
            return;
        // One object can carry several graphics that are drawn one after another, while the tree
        // has one node for an object. Skipping a repeat of the last entry folds them together.
        if (expected.empty() || expected.back() != o) expected.push_back(o);
    });
    EXPECT_EQ(f.listed(), expected);
    // Guards the index of the last but one entry below.
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(f.listed().back(), cover);
    // Main canvas, then the tie, then the popup: equal sort orders fall back on the hierarchy, and
    // a higher one beats it.
    EXPECT_EQ(f.listed()[f.listed().size() - 2], tied);
    EXPECT_FALSE(f.node_of(faded));
    EXPECT_EQ(f.node_of(empty)->role, ScreenRole::Image);  // its picture still shows

    const auto buttons = find_buttons(w);
    ASSERT_EQ(buttons.size(), 2u);  // play and covered; locked is not interactable
    for (const ButtonOnScreen& b : buttons) {
        SCOPED_TRACE(b.label);
        const ScreenNode* n = f.node_of(&b.button->game_object());
        ASSERT_TRUE(n);
        EXPECT_EQ(n->role, ScreenRole::Button);
        EXPECT_EQ(n->label, b.label);
        // Both must agree on a covered button too: it is found, but marked as not reachable.
        EXPECT_EQ(n->reachable, b.reachable);
        EXPECT_LT(glm::distance(n->rect.min, b.screen_rect.min), 1e-3f);
        EXPECT_TRUE(n->enabled);
    }
    EXPECT_TRUE(f.node_of(play)->reachable);
    EXPECT_FALSE(f.node_of(covered)->reachable);
    EXPECT_FALSE(f.node_of(locked)->enabled);
    EXPECT_EQ(f.node_of(locked)->label, "Locked");

    // The lookup ignores case and surrounding blanks, and passes over buttons that a press could
    // not use, as the next two checks show.
    EXPECT_EQ(f.tree.button_labelled("  play ")->object.get(), play);
    EXPECT_FALSE(f.tree.button_labelled("Covered"));  // covered
    EXPECT_FALSE(f.tree.button_labelled("Locked"));   // not enabled
    // Part of a text is enough here, in any case, and the text of a button that is not enabled
    // still counts as shown.
    EXPECT_TRUE(f.tree.shows_text("LOCK"));
    EXPECT_FALSE(f.tree.shows_text("Gone"));
    EXPECT_FALSE(f.tree.shows_text("Hidden"));
    // Play, covered and locked: listing by role does not filter on reachable or enabled, unlike
    // the lookup by label.
    EXPECT_EQ(f.tree.all(ScreenRole::Button).size(), 3u);
    EXPECT_EQ(f.tree.first(ScreenRole::Text)->label, "Locked");  // the top-most text
}

// Being drawn and being hit are separate questions. An object without a node can still block the
// ones beneath it, so reachability has to come from the hits and not from the listed nodes.
TEST(test_engine_ui_ScreenTree, HitsCountWhatTheEventSystemHitsEvenWhenNotShown) {
    TreeFixture f;
    GameObject* play = f.button("play", {300, 300}, "Play");
    // A faded-out panel still takes touches unless it stops blocking them.
    GameObject* veil = f.image("veil", {300, 300}, {400, 400});
    CanvasGroup* group = veil->add_component<CanvasGroup>();
    group->alpha = 0.0f;
    f.w.frame();
    EXPECT_FALSE(f.node_of(veil));
    EXPECT_FALSE(f.node_of(play)->reachable);
    EXPECT_EQ(raycast_top(f.w.world(), {300, 300}), veil);

    group->blocks_raycasts = false;
    // A changed property does not rebuild the list within the same frame, so without this call the
    // old answer would still stand.
    f.tree.invalidate();
    EXPECT_TRUE(f.node_of(play)->reachable);
    EXPECT_EQ(f.tree.touched_at({300, 300})->object.get(), play);
}

// Walks through the kinds of change one after another on the same objects, so each step starts
// from the state the step before it left.
TEST(test_engine_ui_ScreenTree, ChangesShowWithoutStaleNodes) {
    TreeFixture f;
    GameObject* a = f.image("a", {100, 100});
    GameObject* b = f.image("b", {300, 100});
    GameObject* c = f.button("c", {500, 100}, "C");
    EXPECT_EQ(f.listed().size(), 4u);  // a, b, c and c's label

    // Within a frame the list is kept, but registering and unregistering rebuild it.
    a->get_component<Image>()->set_enabled(false);
    EXPECT_FALSE(f.node_of(a));
    b->set_active(false);
    EXPECT_FALSE(f.node_of(b));
    b->set_active(true);
    EXPECT_TRUE(f.node_of(b));
    c->get_component<Button>()->set_enabled(false);
    // With its Button off the object is still drawn by its Image, so it keeps its node and changes
    // its role.
    EXPECT_EQ(f.node_of(c)->role, ScreenRole::Image);

    // A property change shows from the next frame.
    b->get_component<RectTransform>()->set_screen_position({700, 400});
    // The node still holds the place from the last build, although the object has already moved.
    EXPECT_EQ(f.node_of(b)->center(), glm::vec2(300, 100));
    f.w.frame();
    EXPECT_EQ(f.node_of(b)->center(), glm::vec2(700, 400));

    f.w->destroy(c);
    f.w.frame();
    // Image `a` is still switched off, and `c` took its label with it, which leaves `b`.
    EXPECT_EQ(f.listed(), (std::vector<GameObject*>{b}));
    // No frame is stepped after this, so the node of `b` must be gone at once and not leave a
    // pointer to a destroyed object.
    f.w->destroy_immediate(b);
    EXPECT_TRUE(f.tree.nodes().empty());

    // Objects still registered when the world goes away unregister from a tree still alive.
    f.button("left", {640, 360}, "Left");
    Accessible* marker = f.w->create("marker")->add_component<Accessible>();
    marker->role = ScreenRole::Marker;
    // Makes the tree build its list with these objects in it, just before the fixture tears the
    // world down.
    EXPECT_FALSE(f.tree.nodes().empty());
}

// A touch starts at the top-most hit and climbs to the nearest parent that handles that kind of
// touch. The same point can therefore belong to a button when pressed and to the list around it
// when dragged.
TEST(test_engine_ui_ScreenTree, TouchFindsTheNearestHandlerOfThatKind) {
    TreeFixture f;
    World& w = f.w.world();
    GameObject* view = f.image("list", {640, 360}, {400, 400});
    ScrollRect* scroll = view->add_component<ScrollRect>();
    // The content has no graphic of its own, so points beside the item hit the list's picture.
    RectTransform* content = create_ui_object(w, "content", view, {400, 1200});
    scroll->content = content;
    GameObject* item = f.button("item", {640, 300}, "Item", &content->game_object());
    GameObject* label = item->child(0);
    f.w.frame();

    ASSERT_TRUE(f.tree.touched_at({640, 300}));
    EXPECT_EQ(f.tree.touched_at({640, 300})->object.get(), item);  // the hit is its label, walked up
    EXPECT_EQ(f.tree.touched_at({640, 300}, ScreenTree::Touch::Drag)->object.get(), view);
    // The point is inside the list, whose picture spans y 160 to 560, but below the item, which
    // ends at y 330.
    EXPECT_EQ(f.tree.touched_at({640, 500}, ScreenTree::Touch::Drag)->role, ScreenRole::List);
    EXPECT_FALSE(f.tree.touched_at({640, 500}));  // the list takes drags but no presses
    EXPECT_FALSE(f.tree.touched_at({50, 50}));
    EXPECT_TRUE(f.node_of(item)->reachable);
    EXPECT_TRUE(f.node_of(label)->reachable);
    // The list has no text itself and takes its label from the text inside it.
    EXPECT_EQ(f.node_of(view)->label, "Item");

    // A list over a viewport shows the viewport's rect.
    RectTransform* viewport = create_ui_object(w, "viewport", view, {200, 100});
    scroll->viewport = viewport;
    f.w.frame();
    EXPECT_EQ(f.node_of(view)->rect.size, glm::vec2(200, 100));
}

// Compares the tree's own hit search with the event system's raycast over a lattice of points,
// some of them off screen.
TEST(test_engine_ui_ScreenTree, ManyTargetsAgreeWithTheRaycast) {
    // Enough hits for the grid, with overlaps, a rotated one and some partly off screen.
    TreeFixture f;
    World& w = f.w.world();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 60; ++i) {
        // The remainders scatter the objects repeatably, x from -60 to 1339 and y from -40 to 759.
        // Object 4, for example, is placed at (328, 172), is 160 wide and is a child of object 3.
        const glm::vec2 at(static_cast<float>((i * 97) % 1400) - 60.0f, static_cast<float>((i * 53) % 800) - 40.0f);
        // Widths run from 40 to 220 in steps of 30.
        GameObject* o = f.image(std::to_string(i), at, {static_cast<float>(40 + (i % 7) * 30), 80.0f},
                                i % 5 == 4 ? objects[static_cast<std::size_t>(i - 1)] : nullptr);
        if (i % 11 == 3) o->transform().set_local_euler_angles({0.0f, 0.0f, 30.0f});
        // These are drawn but let touches through, so the hit has to go to whatever lies beneath.
        if (i % 9 == 5) o->get_component<Image>()->raycast_target = false;
        o->add_component<Button>();
        objects.push_back(o);
    }
    f.w.frame();
    int checked = 0;
    for (float y = -20.0f; y < 740.0f; y += 37.0f)
        for (float x = -20.0f; x < 1300.0f; x += 41.0f) {
            GameObject* top = raycast_top(w, {x, y});
            const ScreenNode* n = f.tree.touched_at({x, y});
            SCOPED_TRACE(testing::Message() << x << "," << y);
            GameObject* handler = top ? handler_object<PointerClickHandler>(top) : nullptr;
            // The raycast may find a handler that has no node, such as one off screen. The tree
            // can only answer with nodes it lists, so null is expected then.
            EXPECT_EQ(n ? n->object.get() : nullptr, handler && f.node_of(handler) ? handler : nullptr);
            ++checked;
        }
    // The loops visit 21 rows of 33 points, 693 in all. The check keeps a changed range from
    // quietly leaving nothing compared.
    EXPECT_GT(checked, 500);
}

// The camera stays at the origin looking along +z unless a test moves it, so a positive z means in
// front of it.
struct CameraFixture : TreeFixture {
    Camera* camera;
    CameraFixture() {
        GameObject* c = w->create("camera");
        c->set_tag("MainCamera");
        camera = c->add_component<Camera>();
    }
    // The tag repeats the name so that a test can tell which things were listed. The size is a box
    // around the object's origin, and a zero size makes the tree look for another source of
    // bounds.
    Accessible* thing(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
        GameObject* o = w->create(name);
        o->transform().set_position(at);
        Accessible* a = o->add_component<Accessible>();
        a->role = ScreenRole::Piece;
        a->tag = name;
        a->local_size = size;
        return a;
    }
};

TEST(test_engine_ui_ScreenTree, WorldObjectsProjectThroughTheMainCamera) {
    CameraFixture f;
    Accessible* ahead = f.thing("ahead", {0, 0, 10});
    Accessible* far = f.thing("far", {3, 0, 40}, {2, 2, 2});
    f.thing("behind", {0, 0, -10});
    Accessible* straddling = f.thing("straddling", {0, 0, 0}, {1, 1, 4});  // through the camera
    f.thing("aside", {200, 0, 10});
    f.image("ui", {100, 100});

    const auto& nodes = f.tree.nodes();
    // Far, ahead, straddling and the UI image. The one behind the camera has no node, nor has the
    // one aside: at 10 units the view reaches about 10.3 to either side, far short of 200.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0].object.get(), &far->game_object());  // far to near, then the UI
    EXPECT_EQ(nodes[1].object.get(), &ahead->game_object());
    // Its box runs from z -2 to 2, so some corners lie behind the camera and cannot be projected
    // as they are. It must still get a node, and as the nearest one it comes last of the 3D
    // things.
    EXPECT_EQ(nodes[2].object.get(), &straddling->game_object());
    EXPECT_FALSE(nodes[3].in_world);

    const ScreenNode* n = f.node_of(&ahead->game_object());
    EXPECT_TRUE(n->in_world);
    EXPECT_EQ(n->role, ScreenRole::Piece);
    EXPECT_EQ(n->tag, "ahead");
    EXPECT_NEAR(n->center().x, 640.0f, 0.5f);
    EXPECT_NEAR(n->center().y, 360.0f, 0.5f);
    // The near face, 9.5 ahead, is about 1 / (2 * 9.5 * tan 30°) of the screen height.
    EXPECT_NEAR(n->rect.size.y, 720.0f / (2.0f * 9.5f * std::tan(glm::radians(30.0f))), 1.0f);
    EXPECT_TRUE(n->reachable);
    // Three units to the right at a distance of 40 comes out roughly 47 pixels right of the
    // middle.
    EXPECT_GT(f.node_of(&far->game_object())->center().x, 640.0f);
    EXPECT_EQ(f.tree.first(ScreenRole::Piece, "far")->object.get(), &far->game_object());

    // A UI panel over it takes the touch; no camera, no 3D nodes.
    f.image("panel", {640, 360}, {50, 50});
    EXPECT_FALSE(f.node_of(&ahead->game_object())->reachable);
    // The panel covers x 615 to 665, while the far box begins near x 670, so it stays clear.
    EXPECT_TRUE(f.node_of(&far->game_object())->reachable);
    f.camera->set_enabled(false);
    f.tree.invalidate();
    // The UI image and the panel remain.
    EXPECT_EQ(f.tree.nodes().size(), 2u);
}

// The tree keeps the tagged camera it found while it stays on; switching it off, or on again, is
// seen at the next build, as Camera::main sees it.
TEST(test_engine_ui_ScreenTree, WorldObjectsFollowTheMainCameraAsItChanges) {
    CameraFixture f;
    f.thing("ahead", {0, 0, 10});
    GameObject* other = f.w->create("other camera");
    // Turned half round, this camera looks along -z and sees what the tagged one cannot. The tags
    // that come out therefore tell which camera the tree used.
    other->transform().set_euler_angles({0, 180, 0});
    other->add_component<Camera>();
    f.thing("behind", {0, 0, -10});
    // Joins the tags of a new build into one string, so an extra or a lacking thing fails the
    // comparison as well as a wrong one.
    auto shown = [&] {
        f.tree.invalidate();
        std::string out;
        for (const ScreenNode& n : f.tree.nodes()) out += n.tag;
        return out;
    };
    EXPECT_EQ(shown(), "ahead");
    f.camera->game_object().set_active(false);
    EXPECT_EQ(shown(), "behind");
    EXPECT_EQ(Camera::main(f.w.world())->game_object().name(), "other camera");
    f.camera->game_object().set_active(true);
    EXPECT_EQ(shown(), "ahead");
    f.camera->game_object().set_tag("Untagged");  // now the first camera of the two is the main one
    EXPECT_EQ(shown(), Camera::main(f.w.world()) == f.camera ? "ahead" : "behind");
}

// A thing with zero size takes its bounds from the meshes below it. If it has none, it shrinks to
// a point at its origin but still has a node.
TEST(test_engine_ui_ScreenTree, WorldBoxesComeFromMeshesOrAPoint) {
    CameraFixture f;
    Accessible* body = f.thing("body", {0, 0, 10}, glm::vec3(0.0f));
    GameObject* part = f.w->create("part", &body->game_object());
    part->transform().set_local_position({2, 0, 0});
    part->add_component<MeshRenderer>()->size = {2, 2, 2};  // spans x 1..3 of the body
    body->game_object().add_component<WorldLabel>()->text = "School";
    Accessible* dot = f.thing("dot", {0, 0, 10}, glm::vec3(0.0f));

    const ScreenNode* n = f.node_of(&body->game_object());
    ASSERT_TRUE(n);
    // The part spans z 9 to 11. Its left side at x 1 projects to about 697 at the far end and 709
    // at the near end, so the far end sets the left edge of the rect.
    const glm::vec3 edge = f.camera->world_to_screen({1, 0, 11}, {1280, 720});  // the far side is nearest the middle
    EXPECT_NEAR(n->rect.min.x, edge.x, 0.5f);
    EXPECT_EQ(n->label, "School");
    const ScreenNode* d = f.node_of(&dot->game_object());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->rect.size, glm::vec2(0.0f));
    EXPECT_NEAR(d->center().x, 640.0f, 0.5f);
    EXPECT_EQ(dot->seen_box().size, glm::vec3(0.0f));
}

// A pointing thing ten units ahead of the camera: its node says which way it points on the ground
// in the viewer's frame, the frame a third-person controller turns stick axes into a walk with.
struct PointingCase {
    // Angles are in degrees. In `pointing`, x is to the viewer's right and y is ahead, with length
    // 1, or zero when there is no direction on the ground. A camera turned to face +x has -z on
    // its right, so a thing facing +z points to (-1, 0).
    const char* name;
    glm::vec3 camera_euler, thing_euler;
    glm::vec2 pointing;
};

TEST(test_engine_ui_ScreenTree, APointingThingSaysWhichWayOnTheGroundAsTheViewerSeesIt) {
    // Both parts of a unit direction at 45 degrees, about 0.707. Pitch must not shorten the
    // result.
    const float h = std::sqrt(0.5f);
    const PointingCase cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 0}, {0, 1}},
        {"to the right", {0, 0, 0}, {0, 90, 0}, {1, 0}},
        {"camera turned right, thing north: to the left", {0, 90, 0}, {0, 0, 0}, {-1, 0}},
        {"camera looking down at a slant, thing pitched down", {30, 90, 0}, {20, 180, 0}, {1, 0}},
        {"camera straight down: its up is ahead", {90, 0, 0}, {0, 0, 0}, {0, 1}},
        {"half right, pitched down", {0, 0, 0}, {40, 45, 0}, {h, h}},
        {"back towards the viewer", {10, -30, 0}, {0, 150, 0}, {0, -1}},
        {"straight up: no way on the ground", {0, 0, 0}, {-90, 0, 0}, {0, 0}},
    };
    for (const PointingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraFixture f;
        GameObject* eye = &f.camera->game_object();
        // A place away from the origin shows that directions do not depend on where the camera
        // stands. The thing goes ten units along the view, so it is on screen at whatever angle
        // the case asks for.
        eye->transform().set_position({3, 5, -2});
        eye->transform().set_euler_angles(c.camera_euler);
        Accessible* arrow = f.thing("arrow", eye->transform().position() + eye->transform().forward() * 10.0f);
        arrow->role = ScreenRole::Guide;
        arrow->points = true;
        arrow->game_object().transform().set_euler_angles(c.thing_euler);
        // The same place and turn without `points`, to show that the direction is given on request
        // and not to everything listed.
        Accessible* plain = f.thing("plain", arrow->game_object().transform().position());
        plain->game_object().transform().set_euler_angles(c.thing_euler);

        const ScreenNode* n = f.node_of(&arrow->game_object());
        ASSERT_TRUE(n);
        EXPECT_NEAR(n->pointing.x, c.pointing.x, 1e-4f);
        EXPECT_NEAR(n->pointing.y, c.pointing.y, 1e-4f);
        EXPECT_EQ(f.node_of(&plain->game_object())->pointing, glm::vec2(0.0f));

        // Stick axes equal to the pointing walk a controller that follows this camera the way the
        // thing points.
        auto* walker = f.w->create("walker")->add_component<ThirdPersonController>();
        walker->camera = eye;
        // A quarter turn on the ground: ahead (0, 0, 1) gives right (1, 0, 0).
        const glm::vec3 ahead = walker->forward_direction(), right{ahead.z, 0.0f, -ahead.x};
        glm::vec3 seen = arrow->game_object().transform().forward();
        seen.y = 0.0f;
        // A thing facing straight up leaves nothing after y is dropped, and normalising that would
        // divide by zero.
        if (glm::length(seen) > 1e-3f) {
            const glm::vec3 walk = right * n->pointing.x + ahead * n->pointing.y;
            // For two unit vectors the product is 1 only when they point the same way.
            EXPECT_NEAR(glm::dot(walk, glm::normalize(seen)), 1.0f, 1e-4f);
        }
    }
}

TEST(test_engine_ui_ScreenTree, AnAccessibleGivesAControlItsRoleAndTag) {
    TreeFixture f;
    GameObject* card = f.button("card", {300, 300}, "7");
    Accessible* a = card->add_component<Accessible>();
    a->role = ScreenRole::Card;
    a->tag = "answer";
    a->selected = true;
    const ScreenNode* n = f.node_of(card);
    // The Accessible's role wins over the one the Button would give, while the label still comes
    // from the control's text.
    EXPECT_EQ(n->role, ScreenRole::Card);
    EXPECT_EQ(n->label, "7");
    EXPECT_TRUE(n->selected);
    EXPECT_EQ(f.tree.all(ScreenRole::Card, "answer").size(), 1u);
    EXPECT_TRUE(f.tree.all(ScreenRole::Card, "operand").empty());
    a->enabled = false;
    f.tree.invalidate();
    // The Button itself is still interactable; the Accessible alone is enough to mark the node as
    // not enabled.
    EXPECT_FALSE(f.node_of(card)->enabled);
    EXPECT_STREQ(to_string(ScreenRole::Card), "card");
}

TEST(test_engine_ui_ScreenTree, AStickShowsWhereAPressTakesIt) {
    TreeFixture f;
    GameObject* area = f.image("stick area", {200, 500}, {400, 400});
    // The area is listed despite its alpha of zero, because it is a stick and not because of its
    // picture.
    area->get_component<Image>()->colour.a = 0.0f;  // an invisible touch area still takes presses
    Joystick* stick = area->add_component<Joystick>();
    RectTransform* base = create_ui_object(f.w.world(), "base", area, {120, 120}, {-100, -50});
    base->game_object().add_component<Image>();
    stick->base = base;
    f.w.frame();
    const ScreenNode* n = f.node_of(area);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->role, ScreenRole::Stick);
    // The base sits 100 left of and 50 below the area's centre, at (100, 550). The node takes that
    // place, not the area's own centre at (200, 500).
    EXPECT_EQ(n->center(), base->screen_rect().center());
    EXPECT_TRUE(n->reachable);
    // The hit there is the base's picture, from which the press climbs to the joystick on its
    // parent.
    EXPECT_EQ(f.tree.touched_at(n->center())->object.get(), area);
}

TEST(test_engine_ui_ScreenTree, SourcesListOverlaysOnTop) {
    TreeFixture f;
    GameObject* play = f.button("play", {640, 360}, "Play");
    // A source adds nodes for things that are not UI objects. This one leaves `object` unset, and
    // its rect, x 540 to 740 and y 300 to 400, covers the whole button.
    int id = f.tree.add_source([](std::vector<ScreenNode>& out) {
        ScreenNode& n = out.emplace_back();
        n.role = ScreenRole::Panel;
        n.rect = {{540, 300}, {200, 100}};
        n.reachable = true;
    });
    EXPECT_EQ(f.tree.nodes().back().role, ScreenRole::Panel);
    EXPECT_FALSE(f.node_of(play)->reachable);
    EXPECT_EQ(f.tree.touched_at({640, 360})->role, ScreenRole::Panel);
    f.tree.remove_source(id);
    // Removing the source takes effect without a frame or an invalidate.
    EXPECT_TRUE(f.node_of(play)->reachable);
}

TEST(test_engine_ui_ScreenTree, TheAdNetworkListsItsFullScreenAdAndCloseButton) {
    TreeFixture f;
    OfflineAdNetwork& net = f.w->service<OfflineAdNetwork>();
    GameObject* play = f.button("play", {640, 360}, "Play");
    std::shared_ptr<InterstitialAd> ad;
    // The ad arrives through the callback, so a frame is stepped before it is used. Moving it into
    // `ad` keeps it alive after the callback returns.
    InterstitialAd::load(f.w.world(), "unit", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError>) {
        ad = std::move(a);
    });
    f.w.frame();
    ASSERT_TRUE(ad);
    // A loaded ad that is not yet showing must not appear in the tree or cover anything.
    EXPECT_TRUE(f.tree.all(ScreenRole::Image, "ad full screen").empty());
    ad->show();
    f.w.frame();

    const auto& nodes = f.tree.nodes();
    ASSERT_GE(nodes.size(), 2u);
    // The close button comes after the ad, so it lies on top and stays pressable. Both references
    // point into the tree's list and are used only before the ad is closed.
    const ScreenNode& shown = nodes[nodes.size() - 2];
    const ScreenNode& close = nodes.back();
    EXPECT_EQ(shown.tag, "ad full screen");
    EXPECT_EQ(shown.rect.size, glm::vec2(1280, 720));
    EXPECT_EQ(close.tag, "ad close");
    EXPECT_EQ(f.tree.button_labelled("close"), &close);
    EXPECT_FALSE(f.node_of(play)->reachable);
    EXPECT_FALSE(f.tree.button_labelled("Play"));

    net.close_full_screen();
    f.w.frame();
    // With the ad's nodes gone, the top-most node is the button's label again.
    EXPECT_EQ(f.tree.nodes().back().object.get(), play->child(0));
    EXPECT_TRUE(f.tree.button_labelled("Play"));
}

}  // namespace
