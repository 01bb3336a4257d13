/*
 * Places box walls, capsule walkers and a trigger door in a test world, steps frames and checks
 * how ColliderScript moves, turns or animates its object. The object's tag picks the behaviour:
 * "MYplayer2" walks and turns left at a wall, "w" walks and keeps pushing, "myPlayer" turns
 * without walking, and "Door" plays its clips for certain visitors. Results are read from the
 * object's position, its forward direction and the clip being played.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "game/props/collider_script.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// The position is the centre of the box, so a face lies half the size away from it: centre 3 and
// depth 0.2 put the near face at 2.9.
GameObject* block(test::TestWorld& w, glm::vec3 at, glm::vec3 size) {
    GameObject* o = w->create("Wall");
    o->transform().set_position(at);
    o->add_component<engine::BoxCollider>()->size = size;
    return o;
}

// A walker as the school places one: a capsule clear of the ground, then the script.
GameObject* walker(test::TestWorld& w, const char* tag, glm::vec3 at, float yaw = 0.0f) {
    GameObject* o = w->create(std::string("Walker ") + tag);
    o->set_tag(tag);
    o->transform().set_position(at);
    o->transform().set_euler_angles({0.0f, yaw, 0.0f});
    auto* body = o->add_component<engine::CapsuleCollider>();
    body->radius = 0.3f;
    body->height = 1.5f;
    // Half of the 1.5 height below 0.85 leaves the capsule's lower end at 0.1, so it never touches
    // the ground and only walls count as contacts.
    body->center = {0.0f, 0.85f, 0.0f};
    o->add_component<game::ColliderScript>();
    return o;
}

// A unit vector: z is 1 at yaw 0, and one left turn makes x -1.
glm::vec3 heading(const GameObject* o) { return o->transform().forward(); }

TEST(ColliderScript, AWalkerMeetingAWallTurnsLeftAndWalksOnByTagOrKeepsPushing) {
    struct Case {
        const char* tag;
        bool turns;
    };
    for (const Case c : {Case{"MYplayer2", true}, Case{"w", false}}) {
        SCOPED_TRACE(c.tag);
        test::TestWorld w;
        block(w, {0.0f, 1.0f, 3.0f}, {20.0f, 2.0f, 0.2f});  // its near face at z = 2.9
        GameObject* o = walker(w, c.tag, {0.0f, 0.0f, 0.0f});
        w.seconds(1.0);
        EXPECT_NEAR(o->transform().position().z, 2.0f, 0.05f) << "2 units a second";
        // Contact comes at z = 2.9 - 0.3 = 2.6, after 1.3 s. The remaining 2.7 s at 2 units a
        // second carry a turning walker about 5.4 units to the left, past the -4 asked for and
        // still short of the wall's end at -10.
        w.seconds(3.0);
        const glm::vec3 p = o->transform().position();
        EXPECT_LE(p.z, 2.6f + 1e-3f) << "never into the wall";
        if (c.turns) {
            EXPECT_NEAR(heading(o).x, -1.0f, 1e-4f) << "turned 90 degrees to its left";
            EXPECT_LT(p.x, -4.0f) << "and walked on along the wall";
        } else {
            EXPECT_NEAR(heading(o).z, 1.0f, 1e-4f) << "still facing the wall";
            EXPECT_NEAR(p.z, 2.6f, 1e-2f) << "pushing against it";
            EXPECT_NEAR(p.x, 0.0f, 1e-3f);
        }
    }
}

// Turning left at every wall, a walker goes round the inside of a closed yard, near each side in
// turn, and stays in it; disabled, it stands where it is.
TEST(ColliderScript, AWalkerGoesRoundAClosedYardAndStopsWhenDisabled) {
    test::TestWorld w;
    const float half = 4.0f;
    block(w, {0.0f, 0.5f, half}, {2 * half, 1.0f, 0.2f});
    block(w, {0.0f, 0.5f, -half}, {2 * half, 1.0f, 0.2f});
    block(w, {half, 0.5f, 0.0f}, {0.2f, 1.0f, 2 * half});
    block(w, {-half, 0.5f, 0.0f}, {0.2f, 1.0f, 2 * half});
    // Starts off centre and facing +z, so left turns take it to the walls at +z, -x, -z and +x in
    // that order.
    GameObject* o = walker(w, "MYplayer2", {1.0f, 0.0f, -1.0f});
    glm::vec2 lo(0.0f), hi(0.0f);
    // Twenty seconds at 60 frames each, about 40 units of walking. A lap between the stopping
    // points is 4 * 7.2 = 28.8 units, so each wall is reached.
    for (int i = 0; i < 60 * 20; ++i) {
        w.frame();
        const glm::vec3 p = o->transform().position();
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    const float reach = half - 0.1f - 0.3f;  // a wall's face less the walker's radius
    // The low ends are negated so that all four sides compare with the same reach, 4 - 0.1 - 0.3 =
    // 3.6.
    for (float v : {-lo.x, -lo.y, hi.x, hi.y}) {
        EXPECT_GT(v, reach - 0.05f) << "went along every wall";
        EXPECT_LT(v, reach + 1e-3f) << "and stayed inside";
    }
    o->get_component<game::ColliderScript>()->set_enabled(false);
    const glm::vec3 stopped = o->transform().position();
    w.seconds(1.0);
    EXPECT_EQ(o->transform().position(), stopped);
}

TEST(ColliderScript, MyPlayerTurnsWhenSomethingBumpsIntoItButDoesNotWalk) {
    test::TestWorld w;
    GameObject* o = walker(w, "myPlayer", {0.0f, 0.0f, 0.0f});
    GameObject* box = block(w, {0.0f, 1.0f, 5.0f}, glm::vec3(1.0f));
    w.seconds(1.0);
    EXPECT_EQ(o->transform().position(), glm::vec3(0.0f));
    EXPECT_NEAR(heading(o).z, 1.0f, 1e-4f);
    // The unit cube now spans z 0 to 1 and overlaps the standing capsule, so the contact comes
    // from the box moving and not from a walk.
    box->transform().set_position({0.0f, 1.0f, 0.5f});
    // The contact lasts for several frames but may turn the object only once; a second turn would
    // leave it facing -z with x at 0.
    w.frames(3);
    EXPECT_NEAR(heading(o).x, -1.0f, 1e-4f) << "one turn for the one contact";
    EXPECT_EQ(o->transform().position(), glm::vec3(0.0f));
}

// A door and whoever walks in and out of its trigger: the clips it played, in order.
TEST(ColliderScript, ADoorOpensAndClosesForThePlayerAndMyPlayerOnly) {
    struct Case {
        const char* visitor;
        bool opens;
    };
    for (const Case c : {Case{"Player", true}, Case{"myPlayer", true}, Case{"MYplayer2", false}, Case{"w", false},
                         Case{"Untagged", false}}) {
        SCOPED_TRACE(c.visitor);
        test::TestWorld w;
        GameObject* door = w->create("SchoolDoor");
        door->set_tag("Door");
        auto* trigger = door->add_component<engine::BoxCollider>();
        // As a trigger the box reports visitors without blocking them. It reaches 1.5 from the
        // door, so z = 0.5 is inside and -10 and 10 are outside.
        trigger->is_trigger = true;
        trigger->size = {3.0f, 3.0f, 3.0f};
        auto* clips = door->add_component<engine::Animation>();
        // Keeps the current clip empty until the script plays one, which is what the cases that
        // must not open compare with.
        clips->play_automatically = false;
        clips->add_clip(engine::AnimationClip(game::ColliderScript::kOpenClip, 0.6f));
        clips->add_clip(engine::AnimationClip(game::ColliderScript::kCloseClip, 0.6f));
        door->add_component<game::ColliderScript>();
        GameObject* visitor = w->create("Visitor");
        visitor->set_tag(c.visitor);
        visitor->transform().set_position({0.0f, 0.0f, -10.0f});
        visitor->add_component<engine::CapsuleCollider>();
        // Lets the world run once with the visitor outside, so that the next move counts as an
        // entry.
        w.frame();

        visitor->transform().set_position({0.0f, 0.0f, 0.5f});
        w.frame();
        EXPECT_EQ(clips->current(), c.opens ? game::ColliderScript::kOpenClip : "");
        EXPECT_EQ(door->transform().position(), glm::vec3(0.0f)) << "a door does not walk";
        visitor->transform().set_position({0.0f, 0.0f, 10.0f});
        w.frame();
        // Leaving plays the closing clip in place of the opening one. A single frame is much
        // shorter than the 0.6 s clip, so it is still current when read.
        EXPECT_EQ(clips->current(), c.opens ? game::ColliderScript::kCloseClip : "");
    }
}

}  // namespace
