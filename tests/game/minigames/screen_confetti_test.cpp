// The shared screen confetti: where a burst starts, that every piece is hidden again after its
// life with the component idle, and that a second play reuses the pieces.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_kit.h"
#include "game/minigames/screen_confetti.h"
#include "tests/support/test_world.h"

namespace {

using game::ScreenConfetti;

// The area is 800 by 400 and the confetti component sits on it. Both helpers below read the area's
// direct children as the pieces, so nothing else may be parented to it.
struct Burst {
    test::TestWorld w;
    engine::GameObject* area = nullptr;
    ScreenConfetti* confetti = nullptr;

    explicit Burst(ScreenConfetti::Launch launch) {
        engine::GameObject* canvas = w->create("Canvas");
        canvas->add_component<engine::Canvas>();
        area = w->create("Area", canvas);
        area->add_component<engine::RectTransform>()->set_size({800.0f, 400.0f});
        confetti = area->add_component<ScreenConfetti>();
        confetti->count = 12;
        confetti->colours = {game::colour::berry, game::colour::sea};
        confetti->launch = launch;
        confetti->flutter = launch == ScreenConfetti::Launch::BottomCorners;
        confetti->speed_min = 600.0f;
        // The waits in the tests follow from this one-second life and 0.3 s fade: 0.5 s is
        // mid-flight, 0.9 s is inside the fade and 1.1 s is past the end.
        confetti->seconds = 1.0f;
        confetti->fade = 0.3f;
        w.frame();
    }

    // Spent pieces stay as inactive children, so the active ones are counted rather than the
    // children.
    int shown() const {
        int n = 0;
        for (int i = 0; i < area->child_count(); ++i) n += area->child(i)->active_self() ? 1 : 0;
        return n;
    }
    glm::vec2 at(int i) const {
        return area->child(i)->get_component<engine::RectTransform>()->anchored_position();
    }
};

TEST(ScreenConfetti, HiddenUntilPlayThenEachPieceStartsWhereTheLaunchSaysAndGoesAfterItsLife) {
    for (ScreenConfetti::Launch launch : {ScreenConfetti::Launch::Centre, ScreenConfetti::Launch::BottomCorners}) {
        SCOPED_TRACE(launch == ScreenConfetti::Launch::Centre ? "centre" : "corners");
        Burst b(launch);
        b.confetti->make_pieces();
        EXPECT_EQ(b.confetti->piece_count(), 12);
        EXPECT_EQ(b.shown(), 0);
        EXPECT_FALSE(b.confetti->playing());

        b.confetti->play();
        EXPECT_TRUE(b.confetti->playing());
        EXPECT_EQ(b.shown(), 12);
        // Two pieces are enough, because the sides alternate by index: piece 0 covers the left
        // corner and piece 1 the right.
        for (int i = 0; i < 2; ++i) {
            const glm::vec2 p = b.at(i);
            if (launch == ScreenConfetti::Launch::Centre) {
                EXPECT_EQ(p, glm::vec2(0.0f));
            } else {
                // Positions are measured from the area's centre, so half the width less a 40-unit
                // inset gives x = -360 for piece 0 and 360 for piece 1.
                EXPECT_FLOAT_EQ(p.x, (i == 0 ? -1.0f : 1.0f) * (400.0f - 40.0f));  // even pieces on the left
                EXPECT_FLOAT_EQ(p.y, -200.0f + 40.0f);
            }
        }
        b.w.seconds(0.5);
        EXPECT_EQ(b.shown(), 12);
        EXPECT_GT(b.at(0).y, launch == ScreenConfetti::Launch::Centre ? 0.0f : -160.0f) << "thrown upwards";
        // Together with the 0.5 s above this makes 1.1 s, just past the one-second life.
        b.w.seconds(0.6);
        EXPECT_EQ(b.shown(), 0);
        EXPECT_FALSE(b.confetti->playing()) << "idle once the last piece has gone";
    }
}

TEST(ScreenConfetti, ASecondPlayReusesThePiecesAndStartsOverFullyOpaque) {
    Burst b(ScreenConfetti::Launch::Centre);
    b.confetti->play();  // makes the pieces on the first play when the panel did not
    ASSERT_EQ(b.area->child_count(), 12);
    b.w.seconds(0.9);  // into the fade
    // Played while the first burst is still fading, so leftover transparency or a second set of
    // children would show in the checks below.
    b.confetti->play();
    EXPECT_EQ(b.area->child_count(), 12);
    EXPECT_EQ(b.confetti->piece_count(), 12);
    EXPECT_EQ(b.shown(), 12);
    for (int i = 0; i < b.area->child_count(); ++i)
        EXPECT_FLOAT_EQ(b.area->child(i)->get_component<engine::Image>()->colour.a, 1.0f);
    // Counted from the second play: the pieces get a whole new life, not the 0.1 s left of the
    // first.
    b.w.seconds(1.1);
    EXPECT_EQ(b.shown(), 0);
}

}  // namespace
