/*
 * Pushes a standing capsule around a small yard and checks where it ends up, what the move reports
 * and which contacts the listeners hear. Each test builds its own Yard, places the player where
 * needed and calls move, which hands the displacement straight to the physics world. The contact
 * test runs a frame after its moves before reading the logs. Positions are compared with small
 * tolerances.
 */
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;

// Ground top at y = 0, a wall (bottom at y = 0.05) whose face is at x = 1.5, and a capsule (radius 0.5, height 2)
// standing on the ground at the origin.
struct Yard {
    test::TestWorld w;
    // The constructor makes this box 1 high, so a centre at -0.5 puts its top at 0. The wall is 1
    // thick around x = 2, which puts its near face at 1.5.
    engine::GameObject* ground = object_at(w, "ground", {0, -0.5f, 0});
    engine::GameObject* wall = object_at(w, "wall", {2, 2.05f, 0});  // just clear of the ground
    engine::GameObject* player = object_at(w, "player", {0, 1, 0});
    engine::CapsuleCollider* capsule = player->add_component<engine::CapsuleCollider>();
    Recorder* player_ears = player->add_component<Recorder>();
    Recorder* wall_ears = wall->add_component<Recorder>();
    engine::PhysicsWorld& physics = w->service<engine::PhysicsWorld>();

    Yard() {
        box(ground, {40, 1, 40});
        box(wall, {1, 4, 40});
    }
    glm::vec3 at() const { return player->transform().position(); }
    engine::MoveResult move(glm::vec3 d) { return physics.move_capsule(*capsule, d); }
};

TEST(CapsuleMove, StandsOnTheGroundAndFallsOnlyWhereThereIsNone) {
    Yard y;
    auto r = y.move({0, -1, 0});
    EXPECT_NEAR(y.at().y, 1.0f, 1e-3f);
    EXPECT_TRUE(r.grounded);
    EXPECT_FALSE(r.side);
    ASSERT_EQ(r.hits.size(), 1u);
    EXPECT_EQ(&r.hits[0].game_object(), y.ground);
    EXPECT_GT(r.hits[0].normal.y, 0.99f);

    y.player->transform().set_position({0, 5, 0});
    r = y.move({0, -1, 0});
    EXPECT_FALSE(r.grounded);
    EXPECT_NEAR(y.at().y, 4.0f, 1e-5f);
}

TEST(CapsuleMove, DiagonalIntoAWallKeepsTheParallelPart) {
    Yard y;
    // The capsule's side starts at 1.4, only 0.1 short of the wall, so x stops at 1.0 while the
    // full 0.5 along z remains.
    y.player->transform().set_position({0.9f, 1.0f, 0.0f});
    const auto r = y.move({0.5f, 0.0f, 0.5f});
    EXPECT_TRUE(r.side);
    EXPECT_NEAR(y.at().x, 1.0f, 1e-3f);
    EXPECT_NEAR(y.at().z, 0.5f, 1e-4f);
}

TEST(CapsuleMove, CannotPassThroughWallsWhateverTheStep) {
    for (float dx : {0.3f, 2.0f, 5.0f, 15.0f}) {
        SCOPED_TRACE(dx);
        Yard y;
        // The capsule's centre can get no farther than 1.95 - 0.5 = 1.45. The longest step would
        // end far beyond this thin wall, so testing only the end position would miss it.
        y.wall->get_component<engine::BoxCollider>()->size = {0.1f, 4.0f, 40.0f};  // face at x = 1.95
        y.move({dx, -0.05f, 0.0f});
        EXPECT_LE(y.at().x, 1.45f + 1e-3f);
        EXPECT_NEAR(y.at().y, 1.0f, 1e-3f);
    }
}

TEST(CapsuleMove, SlidesAlongARotatedWallWithoutSinkingIn) {
    Yard y;
    y.wall->transform().set_euler_angles({0, 45, 0});
    y.wall->transform().set_position({3, 2.05f, 0});
    glm::vec3 before = y.at();
    // Unhindered, these moves would add up to 6 units along x, well past the wall's centre at 3.
    for (int i = 0; i < 60; ++i) y.move({0.1f, -0.01f, 0.0f});
    const auto wall_shape = y.wall->get_component<engine::BoxCollider>()->world_shape();
    const auto pen = engine::penetrate(y.capsule->world_shape(), wall_shape);
    EXPECT_TRUE(!pen || pen->depth < 1e-3f);
    EXPECT_GT(y.at().x, before.x + 0.5f);
    EXPECT_GT(std::abs(y.at().z), 1.0f);  // pushed off sideways along the slanted face
}

TEST(CapsuleMove, TriggersAndDisabledCapsulesDoNotStop) {
    Yard y;
    y.wall->get_component<engine::BoxCollider>()->is_trigger = true;
    y.move({3, 0, 0});
    EXPECT_NEAR(y.at().x, 3.0f, 1e-4f);
    // A disabled capsule still moves but nothing stops it: it drops from 1 straight through the
    // ground to -2.
    y.capsule->set_enabled(false);
    y.move({0, -3, 0});
    EXPECT_NEAR(y.at().y, -2.0f, 1e-4f);
}

TEST(CapsuleMove, NewContactsCollideOnceOnBothSidesUntilTheyEnd) {
    Yard y;
    // At a height of 1.5 the capsule's bottom is 0.5 above the ground, so the wall is the only
    // thing it can hit.
    y.player->transform().set_position({0.9f, 1.5f, 0.0f});
    y.move({0.5f, 0, 0});
    y.w.frame();
    EXPECT_EQ(y.wall_ears->joined(), "hit player");
    EXPECT_EQ(y.player_ears->joined(), "hit wall");
    for (int i = 0; i < 5; ++i) {  // pressing on, sliding along
        y.move({0.1f, 0, 0.1f});
        y.w.frame();
    }
    EXPECT_EQ(y.player_ears->joined(), "hit wall");
    y.move({-1.0f, 0, 0});
    y.w.frame();
    EXPECT_EQ(y.player_ears->joined(), "hit wall|unhit wall");
    EXPECT_EQ(y.wall_ears->joined(), "hit player|unhit player");
}

}  // namespace
