#include <cmath>

#include "engine/character/follow_camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "tests/engine/character/character_fixture.h"

namespace {

using namespace character_test;

glm::vec3 flat_unit(glm::vec3 v) {
    v.y = 0.0f;
    return glm::normalize(v);
}

// Stick up walks the way the camera looks, whatever its yaw, and keeps doing so while the camera
// comes round: the frame is the one the stick was first pushed in.
TEST(Steering, StickUpWalksIntoTheScreenWhateverTheCameraYaw) {
    for (const float yaw : {0.0f, 90.0f, -135.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        Yard y;
        y.camera->transform().set_euler_angles({25.0f, yaw, 0.0f});
        const glm::vec3 into = flat_unit(y.camera->transform().forward());
        const glm::vec3 start = y.at();
        y.controller->set_move({0.0f, 1.0f});
        y.w.seconds(1.0);
        EXPECT_GT(glm::dot(flat_unit(y.at() - start), into), 0.999f);
    }
}

// Holding Right while the camera turns (as it comes round behind the child) walks a straight line;
// turning the stick to Up afterwards walks into the screen as it is now.
TEST(Steering, HoldingRightWalksStraightWhileTheCameraTurns) {
    Yard y;
    y.controller->set_move({1.0f, 0.0f});
    y.w.frame();
    const glm::vec3 start = y.at();
    for (int f = 0; f < 120; ++f) {
        y.camera->transform().set_euler_angles({20.0f, 0.75f * float(f), 0.0f});  // 90 degrees in 2 s
        y.w.frame();
    }
    EXPECT_GT(glm::dot(flat_unit(y.at() - start), glm::vec3(1, 0, 0)), 0.999f) << "no circle";
    EXPECT_GT(glm::distance(y.at(), start), 6.0f);

    y.controller->set_move({0.0f, 1.0f});
    y.w.frame();
    const glm::vec3 turned = y.at();
    y.w.seconds(0.5);
    EXPECT_GT(glm::dot(flat_unit(y.at() - turned), flat_unit(y.camera->transform().forward())), 0.99f);
}

struct CameraOnWalker : Yard {
    engine::FollowCamera* follow = camera->add_component<engine::FollowCamera>();
    CameraOnWalker() {
        follow->target = player;
        w.frame();
    }
    glm::vec3 cam() const { return camera->transform().position(); }
    float from_look_point() const { return glm::distance(cam(), at() + glm::vec3(0, follow->look_height, 0)); }
};

// The camera holds its yaw while the child walks off to the side and while it turns; after about a
// second of walking one way it comes round behind, smoothly.
TEST(Steering, CameraHoldsWhileSteeredAndComesRoundAfterASecondOneWay) {
    CameraOnWalker y;
    y.controller->set_move({1.0f, 0.0f});  // to the screen's right: the child heads +x
    y.w.seconds(0.9);
    EXPECT_NEAR(y.follow->yaw(), 0.0f, 1e-4f) << "no swing in the first second";
    float biggest_step = 0.0f, last = y.follow->yaw();
    for (int f = 0; f < 180; ++f) {
        y.w.frame();
        biggest_step = std::max(biggest_step, std::abs(y.follow->yaw() - last));
        last = y.follow->yaw();
    }
    EXPECT_GT(y.follow->yaw(), 60.0f) << "comes round behind the walk";
    EXPECT_LT(y.follow->yaw(), 90.5f);
    EXPECT_LT(biggest_step, 2.0f) << "slowly";

    // Zigzagging (never one way for a second) never starts it again.
    const float held = y.follow->yaw();
    for (int leg = 0; leg < 6; ++leg) {
        y.controller->set_move(leg % 2 ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f));
        y.w.seconds(0.6);
    }
    EXPECT_NEAR(y.follow->yaw(), held, 3.0f);
}

// With a wall right behind the child the camera is pulled in, but never nearer than its minimum
// distance: it climbs and looks down instead; under a ceiling it climbs as far as it can.
TEST(Steering, CameraNeverComesNearerThanItsMinimumDistance) {
    for (const bool ceiling : {false, true}) {
        SCOPED_TRACE(ceiling ? "under a ceiling" : "open above");
        CameraOnWalker y;
        solid_box(y.w, "wall", {0, 2, -3.3f}, {10, 6, 5});  // face at z = -0.8, the camera's place inside
        if (ceiling) solid_box(y.w, "ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at 3
        y.follow->snap();
        y.w.frames(5);
        EXPECT_GT(y.cam().z, -0.8f) << "never in the wall";
        if (ceiling) {
            EXPECT_LT(y.cam().y, 3.0f);
        } else {
            EXPECT_GE(y.from_look_point(), y.follow->min_distance - 0.01f);
            EXPECT_GT(y.cam().y, 2.5f) << "above the head, looking down";
            EXPECT_LT(y.camera->transform().forward().y, -0.7f);
        }
    }
}

// A wall, tree or sign between the camera and the child fades instead of pulling the camera in,
// and comes back once it no longer stands between.
TEST(Steering, WhatStandsBetweenFadesAndComesBack) {
    CameraOnWalker y;
    engine::BoxCollider* wall = solid_box(y.w, "wall", {0, 2, -2.0f}, {10, 4, 0.3f});
    auto* mesh = wall->game_object().add_component<engine::MeshRenderer>();
    engine::GameObject* part = y.w->create("wall top", &wall->game_object());
    auto* top = part->add_component<engine::MeshRenderer>();
    auto* own = y.player->add_component<engine::MeshRenderer>();
    y.follow->snap();
    y.w.seconds(1.0);
    EXPECT_NEAR(y.cam().z, -4.0f, 0.01f) << "not pulled in";
    EXPECT_NEAR(mesh->fade, y.follow->see_through, 1e-3f);
    EXPECT_NEAR(top->fade, y.follow->see_through, 1e-3f) << "all of the object fades";
    EXPECT_EQ(own->fade, 1.0f) << "never the target itself";
    EXPECT_FLOAT_EQ(mesh->colour.a, 1.0f) << "the colour is the game's";

    wall->game_object().transform().set_position({30, 2, -2.0f});
    y.w.seconds(1.0);
    EXPECT_EQ(mesh->fade, 1.0f);
    EXPECT_TRUE(y.follow->faded().empty());
}

}  // namespace
