/*
 * Feeds keys and pointer events into the input service and follows them through ThirdPersonInput
 * to the controller's move, sprint and jump. Fed keys stay down until they are fed as released,
 * and a test runs a frame before it expects them to show. Values set from code compete with those
 * device reads, so several tests pin down who wins and for how long. A Script component makes such
 * calls from inside a frame.
 */
#include <initializer_list>
#include <vector>

#include "tests/engine/character/character_fixture.h"

namespace {

using namespace character_test;
using engine::Key;

struct InputYard : Yard {
    engine::ThirdPersonInput* in = player->add_component<engine::ThirdPersonInput>();

    void hold(std::initializer_list<Key> keys, bool pressed = true) {
        for (Key k : keys) input().feed_key(k, pressed);
    }
};

struct KeyCase {
    std::vector<Key> keys;
    glm::vec2 move;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.keys.size() << "keys_" << c.move.x << "_" << c.move.y; }

class KeyboardMove : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardMove, ReachesTheController) {
    InputYard y;
    for (Key k : GetParam().keys) y.input().feed_key(k, true);
    y.w.frame();
    const glm::vec2 expected = GetParam().move;
    EXPECT_NEAR(y.in->move().x, expected.x, 1e-4f);
    EXPECT_NEAR(y.in->move().y, expected.y, 1e-4f);
    EXPECT_NEAR(y.controller->move().x, expected.x, 1e-4f);
    EXPECT_NEAR(y.controller->move().y, expected.y, 1e-4f);
}

// Opposite keys cancel, and two keys for the same direction count once: W, Up and A give an even
// diagonal, where adding W and Up would give (-1, 2), or about (-0.447, 0.894) at unit length.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardMove,
                         ::testing::Values(KeyCase{{}, {0, 0}}, KeyCase{{Key::W}, {0, 1}}, KeyCase{{Key::Down}, {0, -1}},
                                           KeyCase{{Key::A}, {-1, 0}}, KeyCase{{Key::Right}, {1, 0}},
                                           KeyCase{{Key::Up, Key::D}, {0.7071f, 0.7071f}},
                                           KeyCase{{Key::W, Key::S}, {0, 0}}, KeyCase{{Key::W, Key::Up, Key::A}, {-0.7071f, 0.7071f}}));

TEST(ThirdPersonInput, ShiftHoldsSprintAndTheSwitchLatchesIt) {
    InputYard y;
    y.hold({Key::Shift});
    y.w.frame();
    EXPECT_TRUE(y.controller->sprint());
    y.hold({Key::Shift}, false);
    y.w.frame();
    EXPECT_FALSE(y.controller->sprint());

    y.in->set_sprint(true);  // the sprint button: stays on across device reads
    y.w.frames(5);
    EXPECT_TRUE(y.controller->sprint());
    y.in->set_sprint(false);
    // Checked before another frame runs: switching off from code reaches the controller at once.
    // The frame after it shows that reading the devices does not bring the sprint back.
    EXPECT_FALSE(y.controller->sprint());
    y.w.frame();
    EXPECT_FALSE(y.controller->sprint());
}

TEST(ThirdPersonInput, SpaceJumpsOnceAPress) {
    InputYard y;
    y.hold({Key::Space});
    y.w.frame();
    EXPECT_TRUE(y.in->jump_requested());
    // Space is still held here, so the request comes from the press itself and not from the key
    // being down.
    y.w.frame();
    EXPECT_FALSE(y.in->jump_requested());
    EXPECT_FALSE(y.controller->grounded());
    EXPECT_GT(y.at().y, 0.05f);
}

class CodeValues : public ::testing::TestWithParam<bool> {};

TEST_P(CodeValues, AreUsedByTheNextStepThenDevicesAreReadAgain) {
    const bool game_updates_first = GetParam();
    InputYard y;
    auto* script = y.w->create("game")->add_component<Script>();
    if (game_updates_first) {  // re-enabling puts the character's updates after the script's
        // The controller comes first and the input second, the order in which they were added, so
        // only their place relative to the script changes.
        y.controller->set_enabled(false);
        y.controller->set_enabled(true);
        y.in->set_enabled(false);
        y.in->set_enabled(true);
    }
    y.hold({Key::W});
    y.w.seconds(0.5);
    ASSERT_GT(y.controller->speed(), 3.0f);

    script->fn = [&] {
        y.in->set_move({0, 0});
        // Clearing fn makes the script act once. It has to come last, because it destroys the
        // lambda that is running, along with its captures.
        script->fn = nullptr;
    };
    // If the character stepped before the script this frame, the stop is its next step.
    y.w.frames(game_updates_first ? 1 : 2);
    // W is down the whole time, so without the value from code the character would still be
    // walking. The stop is complete within one step, with no glide.
    EXPECT_EQ(y.controller->speed(), 0.0f);
    EXPECT_EQ(y.in->move(), glm::vec2(0.0f));

    y.w.frame();
    EXPECT_EQ(y.in->move(), glm::vec2(0.0f, 1.0f)) << "a key still held moves it again";
    EXPECT_GT(y.controller->speed(), 3.0f);

    y.in->read_devices = false;
    // W is still held, yet five frames leave the value alone because the devices are no longer
    // read.
    y.in->set_move({0.5f, 0.0f});
    y.w.frames(5);
    EXPECT_EQ(y.controller->move(), glm::vec2(0.5f, 0.0f)) << "without devices code values persist";
}

INSTANTIATE_TEST_SUITE_P(UpdateOrders, CodeValues, ::testing::Bool());

TEST(ThirdPersonInput, JoystickTakesPrecedenceOverTheKeyboard) {
    InputYard y;
    Stick stick(y.w);
    y.in->joystick = stick.joystick;
    y.hold({Key::W});
    y.input().feed_pointer_press(Stick::centre);
    y.w.frame();
    // The press had a frame of its own before this drag. 100 pixels is the stick's full reach, so
    // the move is exactly (1, 0), and the held W adds nothing forward.
    y.input().feed_pointer_move(Stick::centre + glm::vec2(100, 0));
    y.w.frame();
    EXPECT_EQ(y.controller->move(), glm::vec2(1.0f, 0.0f));
}

TEST(ThirdPersonInput, StoppingByCodeAndReleasingTheStickStopsTheCharacter) {
    InputYard y;
    Stick stick(y.w);
    y.in->joystick = stick.joystick;
    y.in->set_sprint(true);
    y.input().feed_pointer_press(Stick::centre);
    y.w.frame();
    y.input().feed_pointer_move(Stick::centre + glm::vec2(0, -100));
    y.w.seconds(0.5);
    ASSERT_NEAR(y.controller->speed(), 6.5f, 0.05f);

    // What the game does on reaching a classroom, from inside a frame.
    auto* script = y.w->create("game")->add_component<Script>();
    script->fn = [&] {
        y.in->set_sprint(false);
        y.in->set_move({0, 0});
        stick.joystick->release();
        y.in->set_sprint(false);
        y.in->set_move({0, 0});
        script->fn = nullptr;
    };
    y.w.frame();
    // Taken after the frame, because the character may have made one more sprinting step before
    // the script ran in it.
    const glm::vec3 stopped_at = y.at();
    // This would be a walk to the right if the released stick took up the same finger again.
    y.input().feed_pointer_move(Stick::centre + glm::vec2(80, -20));  // the finger is still down
    y.w.seconds(0.5);
    EXPECT_NEAR(glm::distance(y.at(), stopped_at), 0.0f, 1e-4f);
    EXPECT_EQ(y.controller->speed(), 0.0f);
    EXPECT_FALSE(y.controller->sprint());
}

}  // namespace
