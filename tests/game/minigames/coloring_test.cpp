// Scratch colouring, played as a child plays it: the finger rubs the drawing found on the screen
// tree, through engine::Input, until enough of the picture is coloured.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/ui/accessible.h"
#include "engine/ui/image.h"
#include "engine/ui/scratch_layer.h"
#include "engine/ui/screen_tree.h"
#include "game/core/day_ids.h"
#include "game/minigames/coloring/coloring_game_manager.h"
#include "game/minigames/coloring/coloring_panels.h"
#include "game/minigames/coloring/drawings.h"
#include "game/minigames/screen_confetti.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"

namespace {

using engine::GameObject;

// Opens the colouring lesson in a classroom and holds what the tests need to rub it. If the
// catalogue lacks the lesson, manager stays null, and layer() and rub() must not be used.
struct ColoringGame {
    test::Classroom c;
    engine::Ref<GameObject> panel;
    // A plain pointer to a component on the panel, so neither it nor layer() may be used once the
    // hand-back has destroyed the panel. The panel Ref itself then tests false.
    game::ColoringGameManager* manager = nullptr;
    engine::Rect rect;  // where the drawing is on screen

    ColoringGame() {
        const engine::Prefab* lesson = game::activities().panel(game::lesson::ScratchColouring);
        EXPECT_NE(lesson, nullptr) << "lesson 10 is not in the catalogue";
        if (!lesson) return;
        // As the dispatch places lessons 10 and up: at the classroom panel's position, not inside it.
        panel = engine::Ref<GameObject>(
            c->instantiate(*lesson, c.pospanel->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
        c.w.frame();
        manager = panel->get_component<game::ColoringGameManager>();
        // The rectangle is read once, after the first frame, and kept. That lets rub go on over
        // the same place when the drawing can no longer be found on the screen tree.
        if (const engine::ScreenNode* n = drawing()) rect = n->rect;
    }

    // Invalidates the tree before each read, so a lookup reflects the latest frame and not an
    // earlier layout.
    engine::ScreenTree& screen() {
        c->service<engine::ScreenTree>().invalidate();
        return c->service<engine::ScreenTree>();
    }
    const engine::ScreenNode* drawing() { return screen().first(engine::ScreenRole::Image, "scratch"); }
    engine::ScratchLayer* layer() { return manager->scratchCard.get(); }
    engine::Input& input() { return c->service<engine::Input>(); }

    // Rubs the drawing from `from` to `to` (shares of its height), row by row, one sample a frame;
    // a child stops once the picture is done, unless `on_after_done`.
    void rub(float from, float to, bool on_after_done = false) {
        constexpr float row_gap = 50.0f;
        const engine::Rect r = rect;
        bool pressed = false;
        int row = 0;
        // A stroke stops early only when the scratch move appears during it. Without this, a rub
        // begun on a finished picture would end after its first sample.
        const bool done_before = scratch_moves() > 0;
        // Rows are 50 pixels apart: on a drawing 400 high, rub(0, 0.4) covers offsets 0, 50, 100
        // and 150.
        for (float y = r.min.y + r.size.y * from; y <= r.min.y + r.size.y * to; y += row_gap, ++row)
            for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
                // Even rows run left to right and odd rows back again, so each row begins at the
                // side where the last one ended and the finger stays down throughout.
                const float x = r.min.x + r.size.x * (row % 2 ? 1.0f - t : t);
                if (!pressed) input().feed_pointer_press({x, y}, true);
                else input().feed_pointer_move({x, y}, true);
                pressed = true;
                c.w.frame();
                if (!on_after_done && !done_before && scratch_moves() > 0) return lift();
            }
        lift();
    }
    // Releases where the pointer last was, then runs a frame so the game sees the release before
    // the next stroke presses.
    void lift() {
        input().feed_pointer_release(input().pointer_position(), true);
        c.w.frame();
    }
    // Counts the transcript's scratch moves by this manager. rub takes the first one as its sign
    // that the picture is done.
    std::size_t scratch_moves() const {
        std::size_t n = 0;
        for (const auto* e : c.transcript.all("move"))
            n += e->text("by") == "ColoringGameManager" && e->text("action") == "scratch";
        return n;
    }
};

TEST(ColoringDrawings, EachHasAPageToColourAndAColouredVersionOfTheSamePicture) {
    const auto& painted = game::coloring::painted_drawings();
    ASSERT_GE(painted.size(), 5u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < painted.size(); ++i) {
        SCOPED_TRACE(game::coloring::drawings()[i].name);
        names.insert(game::coloring::drawings()[i].name);
        const engine::Sprite& lines = *painted[i].lines;
        const engine::Sprite& coloured = *painted[i].coloured;
        ASSERT_TRUE(lines.has_pixels());
        // Equal sizes are required first, because the loop below uses one index into both pixel
        // buffers.
        ASSERT_EQ(lines.width, coloured.width);
        ASSERT_EQ(lines.height, coloured.height);
        long long opaque = 0, tinted_page = 0, colourful = 0, silhouette_differs = 0;
        for (std::size_t p = 0; p < lines.rgba->size(); p += 4) {
            const std::uint8_t* l = &(*lines.rgba)[p];
            const std::uint8_t* k = &(*coloured.rgba)[p];
            // Compared for every pixel, ahead of the skip below, so soft edges count too. An alpha
            // difference of up to 2 is tolerated.
            silhouette_differs += std::abs(int(l[3]) - int(k[3])) > 2;
            if (l[3] < 250) continue;
            ++opaque;
            // The gap between the strongest and weakest channel measures tint: a grey of 128, 128,
            // 128 gives 0, while 200, 190, 160 gives 40 and would fail the page.
            tinted_page += std::max({l[0], l[1], l[2]}) - std::min({l[0], l[1], l[2]}) > 30;  // white, ink or between
            colourful += std::max({k[0], k[1], k[2]}) - std::min({k[0], k[1], k[2]}) > 60;
        }
        const long long all = lines.width * lines.height;
        // In a frame of 100 by 100 pixels, between 1001 and 8999 must be opaque.
        EXPECT_GT(opaque, all / 10) << "the picture fills a fair part of its frame";
        EXPECT_LT(opaque, all * 9 / 10) << "with a margin around it";
        EXPECT_EQ(silhouette_differs, 0) << "both versions cover the same pixels";
        EXPECT_EQ(tinted_page, 0) << "the page to colour is black and white";
        EXPECT_GT(colourful, opaque / 2) << "the coloured version is mostly colour";
    }
    EXPECT_EQ(names.size(), painted.size()) << "every drawing shows something else";
}

TEST(Coloring, ShowsOneDrawingAsAPageOnTopAndInColourBelow) {
    ColoringGame g;
    ASSERT_NE(g.manager, nullptr) << "ColoringGameManager sits on the panel's root";
    EXPECT_EQ(g.panel->parent(), nullptr) << "a top-level panel";
    const int a = g.manager->chosen();
    ASSERT_GE(a, 0);
    ASSERT_LT(a, int(g.manager->paintedSprites.size()));
    // The same index must select from both lists, or the child would uncover a different picture
    // from the one on the page.
    EXPECT_EQ(g.layer()->surface(), g.manager->unpaintedSprites[std::size_t(a)]);
    EXPECT_EQ(g.manager->paintedSpriteRenderer->sprite, g.manager->paintedSprites[std::size_t(a)]);

    const engine::ScreenNode* node = g.drawing();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->label, game::coloring::drawings()[std::size_t(a)].name);
    EXPECT_TRUE(node->reachable);
    EXPECT_GE(std::min(node->rect.size.x, node->rect.size.y), 88.0f);
    EXPECT_EQ(g.layer()->cleared_share(), 0.0f);
}

TEST(Coloring, EveryDrawingComesUpAndWithOneDrawingTheSamePairIsAlwaysUsed) {
    ColoringGame g;
    std::set<int> seen;
    // Switching the panel off and on makes the manager choose again. If five drawings were equally
    // likely, the chance of missing a given one in 60 goes would be 0.8 to the 60th, about 1.5 in
    // a million.
    for (int i = 0; i < 60; ++i) {
        g.panel->set_active(false);
        g.panel->set_active(true);
        seen.insert(g.manager->chosen());
    }
    EXPECT_EQ(seen.size(), g.manager->paintedSprites.size());

    // Only the coloured list is cut, so the page list, still full, must not widen the choice
    // beyond index 0.
    g.manager->paintedSprites.resize(1);
    for (int i = 0; i < 10; ++i) {
        g.panel->set_active(false);
        g.panel->set_active(true);
        EXPECT_EQ(g.manager->chosen(), 0);
        EXPECT_EQ(g.layer()->surface(), g.manager->unpaintedSprites[0]);
    }
}

TEST(Coloring, RubbingPartOfTheDrawingIsNotEnough) {
    ColoringGame g;
    g.rub(0.0f, 0.4f);
    EXPECT_GT(g.layer()->cleared_share(), 0.2f);
    EXPECT_LT(g.layer()->cleared_share(), game::kColoringCompleteShare);
    EXPECT_EQ(g.scratch_moves(), 0u);
    // Longer than the two-second hand-back, so a completion that had been started unnoticed would
    // show up here.
    g.c.w.seconds(3.0);
    EXPECT_EQ(g.c.completions_by("ColoringGameManager"), 0u);
}

TEST(Coloring, RubbingTheWholeDrawingCompletesOnceAndTwoSecondsLaterHandsBackAndRemovesThePanel) {
    ColoringGame g;
    g.rub(0.0f, 1.0f);
    ASSERT_GE(g.layer()->cleared_share(), game::kColoringCompleteShare);
    EXPECT_EQ(g.scratch_moves(), 1u);
    const engine::ScreenNode* left = g.drawing();
    // The drawing may either leave the screen tree or stay there disabled.
    EXPECT_TRUE(!left || !left->enabled) << "nothing left to rub";
    EXPECT_TRUE(g.manager->particles->playing());
    const std::vector<std::string> cues = g.c.cues();
    EXPECT_NE(std::find(cues.begin(), cues.end(), "winningSOUND_fun"), cues.end());

    g.rub(0.0f, 0.1f, true);  // rubbing on after it counts as done
    EXPECT_EQ(g.scratch_moves(), 1u);
    // The frames of the extra rub also count towards the two seconds. On a drawing 600 high it
    // makes two rows, roughly 0.7 s at 60 frames a second, so the checks fall near 1.7 s and 2.2
    // s. Changing the row gap or the rubbed share moves them.
    g.c.w.seconds(1.0);
    EXPECT_EQ(g.layer()->colour.a, 0.0f) << "what was still covered has faded away";
    EXPECT_EQ(g.c.completions_by("ColoringGameManager"), 0u) << "the hand-back waits two seconds";

    g.c.w.seconds(0.5);
    EXPECT_EQ(g.c.completions_by("ColoringGameManager"), 1u);
    EXPECT_FALSE(g.panel) << "the manager's own object, the panel's root, is destroyed";
}

TEST(Coloring, TheTwoSecondWaitHoldsWhileTheGameIsPaused) {
    ColoringGame g;
    // Completion is called directly, as only the wait matters here. Frames keep running for five
    // seconds at time scale 0, so a wait counted in real time would hand back too early and fail.
    g.manager->GameComplete();
    g.c->time().time_scale = 0.0f;
    g.c.w.seconds(5.0);
    EXPECT_EQ(g.c.completions_by("ColoringGameManager"), 0u);
    EXPECT_TRUE(g.panel);
    g.c->time().time_scale = 1.0f;
    g.c.w.seconds(2.1);
    EXPECT_EQ(g.c.completions_by("ColoringGameManager"), 1u);
}

}  // namespace
