/*
 * Puts walls around a follow camera and checks where it stands as frames run. The parameterised
 * test looks for the camera inside a wall after each frame of three awkward moves; the other tests
 * measure where it comes to rest once a wall is gone, or when the box is only a trigger. Only
 * walls added to the yard's list are probed.
 */
#include <vector>

#include "engine/character/follow_camera.h"
#include "engine/physics/geometry_3d.h"
#include "tests/engine/character/character_fixture.h"

namespace {

using namespace character_test;

struct WalledYard : Yard {
    // The base yard is built first, so the camera object exists here and the player has already
    // settled on the ground.
    engine::FollowCamera* follow = camera->add_component<engine::FollowCamera>();
    std::vector<engine::BoxCollider*> walls;

    WalledYard() { follow->target = player; }
    glm::vec3 cam() const { return camera->transform().position(); }
    bool inside_a_wall() const {
        const glm::vec3 p = cam();
        // A capsule whose ends coincide is a ball, so coming within 0.01 of a wall's surface
        // counts as inside too.
        const engine::Shape3D dot = engine::Shape3D::capsule(p, p, 0.01f);
        for (const engine::BoxCollider* b : walls)
            if (b->game_object().active_in_hierarchy() && engine::penetrate(dot, b->shape())) return true;
        return false;
    }
};

enum class Move { WallBehind, OrbitIntoCorner, WalkAlongWall };

struct Case {
    const char* name;
    Move move;
};

class CameraNeverInAWall : public ::testing::TestWithParam<Case> {};

// The camera's point is checked every frame, not only once it has settled.
TEST_P(CameraNeverInAWall, EveryFrame) {
    WalledYard y;
    y.follow->distance = 4.5f;
    // One frame in the open lets the camera take its place before any wall appears.
    y.w.frame();
    switch (GetParam().move) {
        case Move::WallBehind:  // a door swings shut right where the camera stands
            y.walls.push_back(solid_box(y.w, "door", {0, 2, -4}, {6, 4, 0.6f}));
            break;
        case Move::OrbitIntoCorner:
            y.walls.push_back(solid_box(y.w, "left", {-3, 2, 0}, {1, 4, 12}));
            y.walls.push_back(solid_box(y.w, "back", {0, 2, -3}, {12, 4, 1}));
            // With the pull towards the heading off, only orbit() turns the yaw.
            y.follow->heading_follow = 0.0f;
            break;
        case Move::WalkAlongWall:
            y.walls.push_back(solid_box(y.w, "side", {-1.5f, 2, 10}, {1, 4, 30}));
            y.follow->set_yaw(-70.0f);  // wants to be behind and off to the wall's side
            break;
    }
    for (int f = 0; f < 180; ++f) {
        // 3 degrees a frame for 180 frames is 540 degrees, so the camera sweeps through the corner
        // more than once.
        if (GetParam().move == Move::OrbitIntoCorner) y.follow->orbit(3.0f);
        // Ends at z = 8.95, still beside the wall, which runs from z = -5 to 25.
        if (GetParam().move == Move::WalkAlongWall) y.player->transform().set_position({0, 0, f * 0.05f});
        y.w.frame();
        ASSERT_FALSE(y.inside_a_wall()) << "frame " << f << " at " << y.cam().x << ", " << y.cam().y << ", "
                                        << y.cam().z;
    }
}

// The case's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(FollowCamera, CameraNeverInAWall,
                         ::testing::Values(Case{"WallBehind", Move::WallBehind},
                                           Case{"OrbitIntoCorner", Move::OrbitIntoCorner},
                                           Case{"WalkAlongWall", Move::WalkAlongWall}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FollowCamera, EasesBackOutWhenTheWayClears) {
    WalledYard y;
    y.follow->seek_clear_view = false;  // held in straight behind
    engine::BoxCollider* wall = solid_box(y.w, "wall", {0, 2, -4.0f}, {10, 4, 4});  // the camera's place inside
    y.w.seconds(1.0);
    const glm::vec3 held = y.cam();
    // The wall's near face is at z = -2 (centre -4, half its depth 2), so the camera is held on
    // the player's side.
    EXPECT_GT(held.z, -2.0f);
    wall->game_object().set_active(false);
    glm::vec3 last = held;
    float biggest_step = 0.0f;
    for (int f = 0; f < 180; ++f) {
        y.w.frame();
        biggest_step = std::max(biggest_step, glm::distance(y.cam(), last));
        last = y.cam();
    }
    // Jumping straight back to z = -4 would be a step of more than 2, ten times this limit.
    EXPECT_LT(biggest_step, 0.2f) << "no pop out";
    EXPECT_NEAR(glm::distance(y.cam(), y.follow->wanted_position()), 0.0f, 0.01f);
    EXPECT_NEAR(y.cam().z, -4.0f, 0.01f);
}

TEST(FollowCamera, TriggersDoNotPullItIn) {
    WalledYard y;
    // Spans z = -3 to -2, between the player and the camera's usual place at z = -4.
    solid_box(y.w, "zone", {0, 2, -2.5f}, {10, 4, 1})->is_trigger = true;
    y.w.seconds(0.5);
    EXPECT_NEAR(y.cam().z, -4.0f, 0.01f);
}

}  // namespace
