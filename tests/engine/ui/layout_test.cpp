#include <cstring>
#include <functional>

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
    bool expand = false;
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
        // Expanding keeps the reference in sight whatever the match: the wider screen follows its
        // height, a squarer one its width (scale 1, the canvas is 1280x960 units).
        {{1920, 720}, 0.0f, {{1710, 20}, {200, 100}}, {{10, 360}, {1900, 360}}, {{1715, 65}, {50, 50}}, true},
        {{1280, 960}, 1.0f, {{1070, 20}, {200, 100}}, {{10, 480}, {1260, 480}}, {{1075, 65}, {50, 50}}, true},
        {{640, 720}, 0.5f, {{535, 10}, {100, 50}}, {{5, 360}, {630, 360}}, {{537.5f, 32.5f}, {25, 25}}, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match
                                        << (c.expand ? " expanding" : ""));
        f.w->service<Screen>().size = c.screen;
        f.canvas->match_width_or_height = c.match;
        f.canvas->expand = c.expand;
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

// A canvas, a panel, a piece in the panel and a dot in the piece, laid out and synced.
struct Nest {
    uitest::UiFixture f;
    RectTransform* panel;
    RectTransform* piece;
    RectTransform* dot;
    Nest() {
        panel = create_ui_object(f.w.world(), "panel", &f.canvas->game_object(), {400, 300}, {-100, 50});
        piece = create_ui_object(f.w.world(), "piece", &panel->game_object(), {80, 60}, {30, -20});
        piece->set_anchors({0, 0}, {0.5f, 1});
        dot = create_ui_object(f.w.world(), "dot", &piece->game_object(), {10, 10}, {3, 4});
        dot->pivot = {0, 1};
    }
};

// A sync whose inputs are unchanged keeps its last result: whichever input changes afterwards, the
// layout comes out with the very bits of one that saw the change before its first sync.
TEST(test_engine_ui_Layout, KeptLayoutsFollowEveryChangeBitForBit) {
    struct Change {
        const char* what;
        std::function<void(Nest&)> apply;
    };
    const Change changes[] = {
        {"anchors", [](Nest& n) { n.piece->anchor_max = {0.75f, 0.5f}; }},
        {"pivot", [](Nest& n) { n.piece->pivot = {0.2f, 0.9f}; }},
        {"size delta", [](Nest& n) { n.piece->size_delta = {13, 17}; }},
        {"parent's size", [](Nest& n) { n.panel->size_delta = {333, 111}; }},
        {"anchored position", [](Nest& n) { n.panel->set_anchored_position({7.25f, -3.5f}); }},
        {"screen size", [](Nest& n) { n.f.w->service<Screen>().size = {1917, 1033}; }},
        {"canvas match", [](Nest& n) { n.f.canvas->match_width_or_height = 0.3f; }},
        {"reference resolution", [](Nest& n) { n.f.canvas->reference_resolution = {800, 600}; }},
        {"moved transform", [](Nest& n) { n.piece->transform().set_position({511.5f, 233.25f, 0}); }},
        {"new parent", [](Nest& n) { n.piece->game_object().set_parent(&n.f.canvas->game_object(), false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Nest kept;
        kept.f.w.frames(2);
        c.apply(kept);
        kept.f.w.frame();
        Nest fresh;
        c.apply(fresh);
        fresh.f.w.frame();
        for (auto [a, b] : {std::pair{kept.panel, fresh.panel}, {kept.piece, fresh.piece}, {kept.dot, fresh.dot}}) {
            SCOPED_TRACE(a->game_object().name());
            const Rect ra = a->synced_rect(), rb = b->synced_rect();
            const glm::vec3 pa = a->transform().local_position(), pb = b->transform().local_position();
            EXPECT_EQ(std::memcmp(&ra, &rb, sizeof ra), 0);
            EXPECT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0);
            EXPECT_EQ(a->transform().position(), b->transform().position());
        }
    }
}

// Layout passes over a still UI leave its transforms alone, so the world placements kept below
// stay kept.
TEST(test_engine_ui_Layout, StillLayoutsWriteNoTransform) {
    Nest n;
    n.f.w.frame();
    const auto version = n.dot->transform().world_version();
    const glm::vec3 at = n.dot->transform().position();
    n.f.w.frames(3);
    EXPECT_EQ(n.dot->transform().world_version(), version);
    EXPECT_EQ(n.dot->transform().position(), at);
    n.panel->size_delta.x += 1;  // the dot's anchors are on its piece, whose are on the panel
    n.f.w.frame();
    EXPECT_NE(n.dot->transform().world_version(), version);
}

}  // namespace
