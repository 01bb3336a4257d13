// The autopilot rubs a scratch drawing as a child does: found on the screen tree, rubbed with a
// finger through engine::Input, left alone once it counts as done. First on an engine-only board,
// then the real lesson to its hand-back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autopilot/autopilot.h"
#include "autopilot/scratch_player.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scratch_layer.h"
#include "engine/ui/ui_object.h"
#include "game/core/day_ids.h"
#include "game/start/activity_list.h"
#include "tests/game/minigames/classroom_fixture.h"
#include "tests/support/test_world.h"

namespace {

// A drawing in the middle of a 200-pixel transparent margin on every side.
engine::SpriteRef framed_drawing(int w, int h) {
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t(w) * std::size_t(h) * 4, std::uint8_t(255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= 100 && x < w - 100 && y >= 100 && y < h - 100;
            (*pixels)[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] = inside ? 255 : 0;
        }
    auto s = std::make_shared<engine::Sprite>();
    s->width = w;
    s->height = h;
    s->rgba = std::move(pixels);
    return s;
}

// A scratch board of the engine's own layer, marked as the game marks it: the mark stops taking
// rubs when the layer notifies.
struct ScratchBoard {
    test::TestWorld w;
    engine::ScratchLayer* layer = nullptr;
    engine::Accessible* mark = nullptr;
    int completions = 0;

    ScratchBoard() {
        w->service<engine::Screen>().size = {1280.0f, 720.0f};
        engine::Canvas* canvas = engine::create_canvas(w.world(), "Canvas");
        engine::RectTransform* rt = engine::create_ui_object(w.world(), "Drawing", &canvas->game_object(), {800.0f, 500.0f});
        layer = rt->game_object().add_component<engine::ScratchLayer>();
        layer->brush_radius = 36.0f;
        layer->set_surface(framed_drawing(800, 500));
        mark = rt->game_object().add_component<engine::Accessible>();
        mark->tag = "scratch";
        layer->on_complete.add([this] {
            ++completions;
            mark->enabled = false;
        });
        w.frame();
    }
    autopilot::Autopilot& pilot() { return w->service<autopilot::Autopilot>(); }
    // The share cleared of the drawing's own pixels between these shares of its width and height.
    float cleared_in(glm::vec2 from, glm::vec2 to) const {
        const glm::vec2 inner = glm::vec2(layer->mask_size() - 200);
        long long cleared = 0, all = 0;
        for (int y = 100 + int(inner.y * from.y); y < 100 + int(inner.y * to.y); ++y)
            for (int x = 100 + int(inner.x * from.x); x < 100 + int(inner.x * to.x); ++x) {
                cleared += layer->cover_at(x, y) < engine::ScratchLayer::cleared_below;
                ++all;
            }
        return float(cleared) / float(all);
    }
};

TEST(ScratchPlayer, RubsTheWholeDrawingUntilItIsDoneThenLetsGo) {
    ScratchBoard b;
    b.pilot().set_seed(3);
    ASSERT_TRUE(b.w.until([&] { return b.completions > 0; }, 60 * 30)) << "share " << b.layer->cleared_share();
    EXPECT_GE(b.layer->cleared_share(), 0.85f);
    // Sweeping, not rubbing one spot: each side of the picture has been rubbed.
    EXPECT_GT(b.cleared_in({0.0f, 0.0f}, {0.5f, 1.0f}), 0.7f) << "left";
    EXPECT_GT(b.cleared_in({0.5f, 0.0f}, {1.0f, 1.0f}), 0.7f) << "right";
    EXPECT_GT(b.cleared_in({0.0f, 0.0f}, {1.0f, 0.5f}), 0.7f) << "top";
    EXPECT_GT(b.cleared_in({0.0f, 0.5f}, {1.0f, 1.0f}), 0.7f) << "bottom";

    b.w.frames(3);
    EXPECT_FALSE(b.pilot().hand().held());
    const float share = b.layer->cleared_share();
    b.w.seconds(2.0);
    EXPECT_EQ(b.layer->cleared_share(), share) << "a drawing that counts as done is left alone";
    EXPECT_EQ(b.completions, 1);
    EXPECT_STRNE(b.pilot().current(), "scratch");
}

TEST(ScratchPlayer, GivesWayWhileSomethingCoversTheDrawing) {
    ScratchBoard b;
    b.pilot();
    b.w.frames(30);
    ASSERT_STREQ(b.pilot().current(), "scratch");
    ASSERT_TRUE(b.pilot().hand().held());
    engine::RectTransform* cover = engine::create_ui_object(b.w.world(), "Popup",
                                                            &engine::Canvas::root_of(b.layer->game_object())->game_object(),
                                                            {1280.0f, 720.0f});
    cover->game_object().add_component<engine::Image>();
    b.w.frames(3);
    EXPECT_STRNE(b.pilot().current(), "scratch");
    EXPECT_FALSE(b.pilot().hand().held()) << "the finger is lifted off what it can no longer see";
    const float share = b.layer->cleared_share();
    b.w.seconds(1.0);
    EXPECT_EQ(b.layer->cleared_share(), share);

    b.w->destroy(&cover->game_object());
    ASSERT_TRUE(b.w.until([&] { return b.completions > 0; }, 60 * 30));
}

TEST(ScratchPlayer, ColoursTheRealLessonToItsHandBack) {
    engine::LogCapture quiet;
    test::Classroom c;
    c->random().seed(5);
    const engine::Prefab* panel = game::activities().panel(game::lesson::ScratchColouring);
    ASSERT_NE(panel, nullptr);
    c->instantiate(*panel, c.pospanel->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto& pilot = c->service<autopilot::Autopilot>();
    pilot.set_seed(2);
    ASSERT_TRUE(c.w.until([&] { return c.completions_by("ColoringGameManager") > 0; }, 60 * 60));
    const auto moves = c.transcript.all("move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]->text("action"), "scratch");
    EXPECT_GT(pilot.player<autopilot::ScratchPlayer>()->sweeps(), 0);
}

}  // namespace
