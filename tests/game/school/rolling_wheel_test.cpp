// A wheel carried along turns as if it rolled there.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "game/school/rolling_wheel.h"
#include "tests/support/test_world.h"

namespace {

// A wheel of radius 0.5 m standing on its tyre with its axle along z, as the bus's are, moved
// by `step` each frame for `frames` frames.
struct Carried {
    glm::vec3 step;
    int frames;
    glm::vec3 top_goes;  // where the point that was at the top of the tyre points afterwards
};

class RollingWheelCarried : public ::testing::TestWithParam<Carried> {};

TEST_P(RollingWheelCarried, TurnsByTheDistanceRolledAcrossTheGround) {
    const Carried& c = GetParam();
    test::TestWorld w;
    engine::GameObject* wheel = w->create("Wheel");
    wheel->transform().set_position({0.0f, 0.5f, 0.0f});
    wheel->transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});  // the local y axle to +z
    wheel->add_component<game::RollingWheel>()->radius = 0.5f;
    w.frame();
    const glm::vec3 local_top = glm::inverse(wheel->transform().rotation()) * glm::vec3(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < c.frames; ++i) {
        wheel->transform().set_position(wheel->transform().position() + c.step);
        w.frame();
    }
    const glm::vec3 top = wheel->transform().rotation() * local_top;
    EXPECT_NEAR(top.x, c.top_goes.x, 1e-3f);
    EXPECT_NEAR(top.y, c.top_goes.y, 1e-3f);
    EXPECT_NEAR(top.z, c.top_goes.z, 1e-3f);
    const glm::vec3 axle = wheel->transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(axle.z, 1.0f, 1e-4f) << "the axle stays where it was";
}

// A quarter turn is a quarter of the tyre's round, π/4 m, rolled in 10 steps.
constexpr float kQuarter = glm::pi<float>() / 4.0f / 10.0f;
INSTANTIATE_TEST_SUITE_P(Moves, RollingWheelCarried,
                         ::testing::Values(Carried{{kQuarter, 0.0f, 0.0f}, 10, {1.0f, 0.0f, 0.0f}},    // forward: top ahead
                                           Carried{{-kQuarter, 0.0f, 0.0f}, 10, {-1.0f, 0.0f, 0.0f}},  // backing up
                                           Carried{{2.0f * kQuarter, 0.0f, 0.0f}, 10, {0.0f, -1.0f, 0.0f}},
                                           Carried{{0.0f, 0.0f, 0.3f}, 10, {0.0f, 1.0f, 0.0f}},   // along its axle
                                           Carried{{0.0f, 0.2f, 0.0f}, 10, {0.0f, 1.0f, 0.0f}},   // lifted
                                           Carried{{0.0f, 0.0f, 0.0f}, 30, {0.0f, 1.0f, 0.0f}}));  // standing

}  // namespace
