/*
 * Steps a test world and checks that a drifting cloud wraps round between centre_x - span and
 * centre_x + span without changing height or depth.
 */
#include <gtest/gtest.h>

#include "game/props/drifting_cloud.h"
#include "tests/support/test_world.h"

namespace {

TEST(DriftingCloud, DriftsAlongXAndComesRoundAgainWithinItsSpan) {
    test::TestWorld w;
    engine::GameObject* cloud = w->create("Cloud");
    cloud->transform().set_position({8.0f, 30.0f, 5.0f});
    auto* drift = cloud->add_component<game::DriftingCloud>();
    drift->speed = 6.0f;
    drift->centre_x = 0.0f;
    drift->span = 10.0f;
    w.seconds(1.0);
    // 8 + 6 = 14 is past the far edge (10): back round to -6.
    EXPECT_NEAR(cloud->transform().position().x, -6.0f, 0.2f);
    EXPECT_EQ(cloud->transform().position().y, 30.0f);
    EXPECT_EQ(cloud->transform().position().z, 5.0f);
    // The limits hold after every frame with no tolerance, so a crossing has to be wrapped within
    // the frame it happens in.
    for (int i = 0; i < 600; ++i) {
        w.frame();
        ASSERT_LE(cloud->transform().position().x, 10.0f);
        ASSERT_GE(cloud->transform().position().x, -10.0f);
    }
}

}  // namespace
