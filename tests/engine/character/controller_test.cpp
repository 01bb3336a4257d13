/*
 * Drives the character controller directly, without the input component, and reads back its
 * position, velocity and grounded state. Each test builds its own yard, where the character
 * already stands settled at the origin. A move or sprint value set once stays in force over the
 * frames that follow, so a test sets it, lets time run and then measures.
 */
#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "tests/engine/character/character_fixture.h"

namespace {

using namespace character_test;

TEST(ThirdPersonController, StandsOnTheGroundWithItsCapsule) {
    Yard y;
    EXPECT_TRUE(y.controller->grounded());
    EXPECT_NEAR(y.at().y, 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(y.controller->velocity()), 0.0f, 0.05f);
    // The fixture adds no capsule itself, so finding one on the player shows that the controller
    // brings it along, and capsule() must point to that same component.
    const engine::CapsuleCollider* c = y.player->get_component<engine::CapsuleCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, y.controller->capsule());
    EXPECT_FLOAT_EQ(c->radius, 0.35f);
    EXPECT_FLOAT_EQ(c->height, 1.6f);
}

TEST(ThirdPersonController, JumpRisesToItsHeightAndLandsOnlyWhenGrounded) {
    Yard y;
    ASSERT_TRUE(y.controller->jump());
    y.w.frame();
    EXPECT_FALSE(y.controller->grounded());
    EXPECT_FALSE(y.controller->jump()) << "no second jump in the air";
    float top = 0.0f;
    ASSERT_TRUE(y.w.until([&] {
        // The peak is recorded before landing is reported. It is sampled between frames, so the
        // true top can fall between two samples; the tolerance of 0.1 below allows for that.
        top = std::max(top, y.at().y);
        return y.controller->grounded();
    }, 240));
    EXPECT_NEAR(top, y.controller->jump_height, 0.1f);
    EXPECT_NEAR(y.at().y, 0.0f, 0.01f);
    EXPECT_TRUE(y.controller->jump()) << "back on the ground it can jump again";
}

TEST(ThirdPersonController, StopsAtAWallAndSlidesAlongIt) {
    Yard y;
    solid_box(y.w, "wall", {2.5f, 1.0f, 0.0f}, {1, 2, 40});  // face at x = 2
    // The capsule's radius of 0.35 stops its centre at x = 1.65. Along z, even a unit-length
    // diagonal at walking speed 3.5 covers about 4.9 in two seconds, so the bound of 4 fails if
    // the wall brakes the slide.
    y.controller->set_move({1.0f, 1.0f});
    y.w.seconds(2.0);
    EXPECT_NEAR(y.at().x, 2.0f - 0.35f, 0.01f);
    EXPECT_GT(y.at().z, 4.0f) << "the part along the wall keeps going";
    EXPECT_NEAR(y.controller->velocity().x, 0.0f, 0.05f);
    EXPECT_NEAR(y.at().y, 0.0f, 0.01f);
}

// The move is x to the right and y forward as the camera sees it; expected is the unit direction
// in the world. At yaw 90 forward is +x, and at yaw 180 right is -x.
struct YawCase {
    float camera_yaw;
    glm::vec2 move;
    glm::vec3 expected;
};
void PrintTo(const YawCase& c, std::ostream* os) { *os << "yaw " << c.camera_yaw << " move " << c.move.x << "," << c.move.y; }

class MovesRelativeToCamera : public ::testing::TestWithParam<YawCase> {};

TEST_P(MovesRelativeToCamera, AlongTheFlattenedViewAndFacesTheMotion) {
    const YawCase c = GetParam();
    Yard y;
    // Tilted down too: only the yaw may count.
    y.camera->transform().set_euler_angles({30.0f, c.camera_yaw, 0.0f});
    const glm::vec3 start = y.at();
    y.controller->set_move(c.move);
    y.w.seconds(1.0);
    const glm::vec3 moved = y.at() - start;
    EXPECT_NEAR(moved.y, 0.0f, 0.01f);
    // One second at walking speed. If the 30 degree tilt shortened a forward move, it would cover
    // only 3.5 * 0.866, about 3.03, and fail here.
    EXPECT_NEAR(glm::length(moved), 3.5f, 0.1f);
    EXPECT_GT(glm::dot(glm::normalize(moved), c.expected), 0.999f);
    EXPECT_GT(glm::dot(y.player->transform().forward(), c.expected), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Yaws, MovesRelativeToCamera,
                         ::testing::Values(YawCase{0.0f, {0, 1}, {0, 0, 1}}, YawCase{90.0f, {0, 1}, {1, 0, 0}},
                                           YawCase{180.0f, {1, 0}, {-1, 0, 0}}, YawCase{-90.0f, {0, -1}, {1, 0, 0}},
                                           YawCase{45.0f, {-1, 0}, {-0.7071f, 0, 0.7071f}}));

TEST(ThirdPersonController, SprintsFasterThanItWalks) {
    Yard y;
    y.controller->set_move({0.0f, 1.0f});
    y.w.seconds(0.5);
    EXPECT_NEAR(y.controller->speed(), 3.5f, 0.05f);
    y.controller->set_sprint(true);
    y.w.seconds(0.5);
    EXPECT_NEAR(y.controller->speed(), 6.5f, 0.05f);
    // Unclamped, this would ask for 3 * 6.5 = 19.5.
    y.controller->set_move({0.0f, 3.0f});  // out of range: kept to full speed
    y.w.frame();
    EXPECT_NEAR(y.controller->speed(), 6.5f, 0.05f);
}

TEST(ThirdPersonController, HoldsStillAtTimeScaleZeroAndWhenDisabled) {
    Yard y;
    y.controller->set_move({0.0f, 1.0f});
    y.w.frames(10);
    ASSERT_TRUE(y.controller->jump());
    y.w.frames(5);  // in the air, rising

    y.w->time().time_scale = 0.0f;
    const glm::vec3 paused_at = y.at();
    y.w.frames(30);
    EXPECT_EQ(y.at(), paused_at);

    y.w->time().time_scale = 1.0f;
    y.w.frame();
    EXPECT_GT(y.at().y, paused_at.y) << "the jump goes on where it stopped";
    y.w.until([&] { return y.controller->grounded(); }, 240);

    // The move set at the start is still in force, so disabling has to stop a character that is
    // walking, and speed() must read zero as well.
    y.controller->set_enabled(false);
    const glm::vec3 off_at = y.at();
    y.w.frames(30);
    EXPECT_EQ(y.at(), off_at);
    EXPECT_EQ(y.controller->speed(), 0.0f);
}

}  // namespace
