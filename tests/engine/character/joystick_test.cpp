/*
 * Drives the on-screen stick with pointer events and checks its axes, its knob and the events it
 * fires. The press, drag and lift helpers each feed one pointer event and then run a frame, so the
 * stick has had its update when they return. The two listeners append to one string, which records
 * both how often the events fire and in what order. Calls such as release() are checked without a
 * frame in between, as they take effect at once.
 */
#include <string>

#include "tests/engine/character/character_fixture.h"

namespace {

using namespace character_test;

struct StickWorld {
    test::TestWorld w;
    // Built from w, so it must stay declared after it.
    Stick stick{w};
    std::string heard;

    StickWorld() {
        // The listeners keep a pointer to this object, so a StickWorld must stay where it was
        // built and not be copied or moved.
        stick.joystick->on_move_end.add([this] { heard += "end;"; });
        stick.joystick->on_touch_up.add([this] { heard += "up;"; });
        w.frame();
    }
    engine::Input& input() { return w->service<engine::Input>(); }
    void press(glm::vec2 offset) {
        input().feed_pointer_press(Stick::centre + offset);
        w.frame();
    }
    void drag(glm::vec2 offset) {
        input().feed_pointer_move(Stick::centre + offset);
        w.frame();
    }
    void lift() {
        // Lifts wherever the pointer last was, so the release brings no movement of its own.
        input().feed_pointer_release(input().pointer_position());
        w.frame();
    }
    engine::Joystick& j() { return *stick.joystick; }
};

struct AxisCase {
    glm::vec2 screen_offset;  // pixels, y down
    glm::vec2 axes;
};
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.screen_offset.x << "_" << c.screen_offset.y; }

class JoystickAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(JoystickAxes, FollowTheDragWithinTheRadius) {
    const AxisCase c = GetParam();
    StickWorld s;
    s.press({0, 0});
    EXPECT_TRUE(s.j().touched());
    s.drag(c.screen_offset);
    EXPECT_NEAR(s.j().horizontal(), c.axes.x, 1e-3f);
    EXPECT_NEAR(s.j().vertical(), c.axes.y, 1e-3f);
    const glm::vec2 knob = s.stick.knob_offset();
    EXPECT_LE(glm::length(knob), 100.0f + 1e-3f);
    // For a drag inside the dead zone the axes are zero, but the knob's place is not checked
    // beyond staying within the rim.
    if (c.axes != glm::vec2(0.0f)) {
        EXPECT_NEAR(glm::length(knob), glm::length(c.axes) * 100.0f, 0.01f);
    }
    EXPECT_EQ(s.heard, "");
}

// Axes are the offset over the reach of 100, with y turned to point up. (300, 400) is 500 long, so
// it is cut to (60, 80) and reads (0.6, -0.8). (6, 6) is about 8.5 long and reads zero, while 50
// still reads a full 0.5: the dead zone does not rescale the rest.
INSTANTIATE_TEST_SUITE_P(Drags, JoystickAxes,
                         ::testing::Values(AxisCase{{50, 0}, {0.5f, 0}},             // right
                                           AxisCase{{0, -100}, {0, 1}},              // up on screen is forward
                                           AxisCase{{-300, 0}, {-1, 0}},             // beyond the rim: kept at it
                                           AxisCase{{60, 80}, {0.6f, -0.8f}},        // diagonal, down
                                           AxisCase{{300, 400}, {0.6f, -0.8f}},      // diagonal, clamped
                                           AxisCase{{6, 6}, {0, 0}}));               // inside the dead zone

TEST(Joystick, LiftingTheFingerRecentresAndFiresBothEvents) {
    StickWorld s;
    s.press({0, 0});
    s.drag({40, 0});
    s.lift();
    EXPECT_FALSE(s.j().touched());
    EXPECT_EQ(s.j().value(), glm::vec2(0.0f));
    EXPECT_NEAR(glm::length(s.stick.knob_offset()), 0.0f, 1e-3f);
    EXPECT_EQ(s.heard, "end;up;");
}

TEST(Joystick, PressOutsideTheAreaIsNotTaken) {
    StickWorld s;
    // The area is 200 wide and centred, so it ends 100 pixels from the centre.
    s.press({300, 0});
    s.drag({300, -50});
    EXPECT_FALSE(s.j().touched());
    EXPECT_EQ(s.j().value(), glm::vec2(0.0f));
}

TEST(Joystick, ReleaseEndsTheDragInProgressUntilTheNextPress) {
    StickWorld s;
    s.press({0, 0});
    s.drag({0, -80});
    ASSERT_NEAR(s.j().vertical(), 0.8f, 1e-3f);

    s.j().release();
    EXPECT_FALSE(s.j().touched());
    EXPECT_EQ(s.j().value(), glm::vec2(0.0f));
    EXPECT_NEAR(glm::length(s.stick.knob_offset()), 0.0f, 1e-3f);
    EXPECT_EQ(s.heard, "end;up;");

    s.drag({50, -50});  // the same finger keeps moving
    s.drag({90, 0});
    EXPECT_EQ(s.j().value(), glm::vec2(0.0f));
    EXPECT_NEAR(glm::length(s.stick.knob_offset()), 0.0f, 1e-3f);
    s.lift();
    // The string still holds a single pair, so the release by code has used up the events of this
    // press.
    EXPECT_EQ(s.heard, "end;up;") << "lifting after a release fires nothing more";

    s.press({0, 0});
    s.drag({-50, 0});
    EXPECT_TRUE(s.j().touched());
    EXPECT_NEAR(s.j().horizontal(), -0.5f, 1e-3f);
}

TEST(Joystick, HidingItMidDragRecentresWithoutEvents) {
    StickWorld s;
    s.press({0, 0});
    s.drag({70, 0});
    // Hiding resets the stick with no frame run. Shown again with the finger still down, it must
    // not resume the old drag, and the later lift has nothing to end.
    s.j().game_object().set_active(false);
    EXPECT_FALSE(s.j().touched());
    EXPECT_EQ(s.j().value(), glm::vec2(0.0f));
    s.j().game_object().set_active(true);
    s.drag({90, 0});
    s.lift();
    EXPECT_EQ(s.j().value(), glm::vec2(0.0f));
    EXPECT_EQ(s.heard, "");
}

}  // namespace
