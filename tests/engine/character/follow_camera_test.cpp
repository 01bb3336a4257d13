#include <cmath>

#include "engine/character/follow_camera.h"
#include "tests/engine/character/character_fixture.h"

namespace {

using namespace character_test;

struct CameraYard : Yard {
    engine::FollowCamera* follow = camera->add_component<engine::FollowCamera>();

    CameraYard() { follow->target = player; }
    // The yaw follows the heading at once, walking or not: for the tests of how walls steer it.
    void follow_at_once() {
        follow->settle_seconds = 0.0f;
        follow->settle_ramp = 1e-3f;
        follow->moving_speed = 0.0f;
    }
    glm::vec3 cam() const { return camera->transform().position(); }
    // Angle between the camera's view and the direction to the target's look point, in degrees.
    float aim_error() const {
        const glm::vec3 to = at() + glm::vec3(0, follow->look_height, 0) - cam();
        const float c = glm::dot(glm::normalize(to), camera->transform().forward());
        return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
    }
};

TEST(FollowCamera, SnapsBehindTheTargetThenEasesAfterIt) {
    CameraYard y;
    y.player->transform().set_euler_angles({0, 90, 0});  // facing +x: behind is -x
    y.w.frame();
    EXPECT_NEAR(glm::distance(y.cam(), y.at() + glm::vec3(-4, 2, 0)), 0.0f, 1e-3f);
    EXPECT_LT(y.aim_error(), 0.1f);

    y.player->transform().set_position({0, 0, 10});
    y.w.frame();
    const glm::vec3 wanted = y.follow->wanted_position();
    EXPECT_GT(glm::distance(y.cam(), wanted), 5.0f) << "eases in rather than jumping";
    EXPECT_LT(y.aim_error(), 0.1f) << "but always looks at the target";
    y.w.seconds(2.0);
    EXPECT_NEAR(glm::distance(y.cam(), y.follow->wanted_position()), 0.0f, 0.01f);
}

TEST(FollowCamera, ShownAgainItJumpsBehindTheTarget) {
    CameraYard y;
    y.w.frame();
    y.camera->set_active(false);  // another camera takes over for a while
    y.player->transform().set_position({20, 0, 5});
    y.player->transform().set_euler_angles({0, 90, 0});
    y.w.frame();
    y.camera->set_active(true);
    y.w.frame();
    EXPECT_NEAR(glm::distance(y.cam(), y.at() + glm::vec3(-4, 2, 0)), 0.0f, 1e-3f);
}

TEST(FollowCamera, YawDriftsTowardsTheHeadingOrStaysWhereOrbited) {
    CameraYard y;
    y.follow_at_once();
    y.w.frame();
    y.player->transform().set_euler_angles({0, 90, 0});
    y.w.frames(3);
    EXPECT_GT(y.follow->yaw(), 0.0f);
    EXPECT_LT(y.follow->yaw(), 10.0f) << "slowly";
    y.w.seconds(5.0);
    EXPECT_NEAR(y.follow->yaw(), 90.0f, 0.5f);

    y.follow->heading_follow = 0.0f;
    y.follow->set_yaw(90.0f);
    y.follow->orbit(-135.0f);
    y.w.seconds(3.0);
    EXPECT_FLOAT_EQ(y.follow->yaw(), -45.0f);
    EXPECT_NEAR(glm::distance(y.cam(), y.at() + glm::vec3(4 * 0.7071f, 2, -4 * 0.7071f)), 0.0f, 0.02f);
}

TEST(FollowCamera, StaysOnTheTargetsSideOfAWall) {
    CameraYard y;
    y.follow->seek_clear_view = false;  // straight behind, into the wall
    solid_box(y.w, "wall", {0, 2, -3.5f}, {10, 4, 3});  // face towards the target at z = -2, the place inside
    y.w.frame();
    EXPECT_GT(y.cam().z, -2.0f);
    EXPECT_LT(y.cam().z, 0.0f);
    y.follow->avoid_walls = false;
    y.follow->snap();
    EXPECT_NEAR(y.cam().z, -4.0f, 1e-3f);
}

// A door leaf is a trigger nobody bumps into; marked as blocking sight, it holds the camera on the
// target's side as a wall does. A plain trigger (a zone) does not.
TEST(FollowCamera, StaysOnTheTargetsSideOfATriggerThatBlocksSight) {
    for (const bool blocks : {false, true}) {
        SCOPED_TRACE(blocks ? "blocking sight" : "a plain trigger");
        CameraYard y;
        y.follow->seek_clear_view = false;
        engine::BoxCollider* leaf = solid_box(y.w, "leaf", {0, 1.4f, -4.0f}, {2, 2.8f, 0.3f});  // where the camera stands
        leaf->is_trigger = true;
        leaf->blocks_sight = blocks;
        y.w.frame();
        if (blocks) {
            EXPECT_GT(y.cam().z, -3.85f);
        } else {
            EXPECT_NEAR(y.cam().z, -4.0f, 1e-3f);
        }
    }
}

// A wall right behind the target pulls the camera nearly onto its head: there it climbs and looks down
// over the head, as high as the way up is clear; with nothing behind it, it does not climb at all.
TEST(FollowCamera, PulledInItRisesOverTheHeadUnderWhatIsAbove) {
    struct Case {
        const char* what;
        bool wall_behind;
        float ceiling;  // height of a ceiling's underside over the target, 0 for none
        float rise_min, rise_max;  // of the camera above where it would be without the rise
    };
    const Case cases[] = {
        {"open ground", false, 0.0f, 0.0f, 0.0f},
        {"a wall behind", true, 0.0f, 0.8f, 1.2f},
        {"a wall behind, a low ceiling", true, 2.2f, 0.0f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraYard y;
        y.follow->seek_clear_view = false;  // straight behind, into the wall
        y.follow->min_distance = 0.0f;      // the rise alone
        if (c.wall_behind) solid_box(y.w, "wall", {0, 2, -3.3f}, {10, 4, 5});  // face at z = -0.8
        if (c.ceiling > 0.0f) solid_box(y.w, "ceiling", {0, c.ceiling + 0.5f, 0}, {10, 1, 10});
        y.w.frame();
        const glm::vec3 risen = y.cam();
        y.follow->rise_when_close = 0.0f;
        y.follow->snap();
        const glm::vec3 flat = y.cam();
        EXPECT_GE(risen.y - flat.y, c.rise_min - 1e-3f);
        EXPECT_LE(risen.y - flat.y, c.rise_max + 1e-3f);
        EXPECT_NEAR(risen.z, flat.z, 1e-4f) << "it climbs straight up";
        if (c.ceiling > 0.0f) {
            EXPECT_LT(risen.y, c.ceiling) << "never into what is above";
        }
        y.follow->rise_when_close = 1.2f;
        y.w.frame();
        EXPECT_LT(y.aim_error(), 0.1f) << "and still looks at the target";
    }
}

// Turning where a wall holds the camera in (a doorway), it comes round behind the new heading sooner
// than in the open.
TEST(FollowCamera, HeldInByAWallItSwingsRoundSooner) {
    float swung[2];
    for (int held = 0; held < 2; ++held) {
        CameraYard y;
        y.follow->seek_clear_view = false;  // the catch-up alone
        y.follow_at_once();
        if (held) solid_box(y.w, "wall", {0, 2, -3.6f}, {10, 4, 5});
        y.w.frame();
        y.player->transform().set_euler_angles({0, 60, 0});
        y.w.seconds(0.3);
        swung[held] = y.follow->yaw();
    }
    EXPECT_GT(swung[0], 5.0f);
    EXPECT_GT(swung[1], swung[0] * 1.5f);
    EXPECT_LE(swung[1], 60.0f);
}

// Facing a corridor's wall, the camera behind the child would stand in the other wall: it swings
// round along the corridor until it stands well out, and back behind once the child turns along it.
TEST(FollowCamera, HeldInItSeeksTheNearestClearWayRound) {
    float distance[2];
    for (int seek = 0; seek < 2; ++seek) {
        CameraYard y;
        y.follow->seek_clear_view = seek == 1;
        y.follow_at_once();
        solid_box(y.w, "left", {-3.4f, 2, 0}, {4, 4, 40});  // faces at x = -1.4 and 1.4
        solid_box(y.w, "right", {3.4f, 2, 0}, {4, 4, 40});
        y.w.frame();
        y.player->transform().set_euler_angles({0, 90, 0});  // faces the right wall
        y.w.seconds(3.0);
        distance[seek] = glm::distance(y.cam(), y.at() + glm::vec3(0, y.follow->look_height, 0));
        EXPECT_LT(y.aim_error(), 0.5f);
        if (seek) {
            EXPECT_NEAR(std::abs(std::remainder(y.follow->yaw(), 180.0f)), 0.0f, 1.0f) << "along the corridor";
            y.player->transform().set_euler_angles({0, 180, 0});  // turns to walk along it
            y.w.seconds(3.0);
            EXPECT_NEAR(std::remainder(y.follow->yaw() - 180.0f, 360.0f), 0.0f, 2.0f) << "and comes back behind";
        }
    }
    EXPECT_LT(distance[0], 2.7f) << "without seeking it stays as near the child as it may";
    EXPECT_GT(distance[1], 3.5f);
}

TEST(FollowCamera, PlacedWithAWallBehindItStandsOutOnTheNearestClearSide) {
    CameraYard y;
    solid_box(y.w, "wall", {0, 2, -4.1f}, {10, 4, 6});  // right behind the target, across the way
    y.w.frame();
    EXPECT_GT(glm::distance(y.cam(), y.at() + glm::vec3(0, y.follow->look_height, 0)), 3.5f);
    EXPECT_NEAR(std::abs(y.follow->yaw()), 90.0f, 1.0f) << "the nearest way round that is clear";
    EXPECT_LT(y.aim_error(), 0.1f);
}

TEST(FollowCamera, HoldsWhileGameTimeIsStopped) {
    CameraYard y;
    y.w.frame();
    const glm::vec3 held = y.cam();
    y.w->time().time_scale = 0.0f;
    y.player->transform().set_position({3, 0, 3});
    y.w.frames(30);
    EXPECT_EQ(y.cam(), held);
}

}  // namespace
