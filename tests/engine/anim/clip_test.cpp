/*
 * Checks AnimationClip on its own: sample writes the pose for a given time straight onto an object
 * and its descendants, with no component or frame step involved. Separate tests cover
 * interpolation between keys, rotation by quaternion and by Euler angles, the mapping from running
 * time to clip time, and track paths.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation_clip.h"
#include "tests/support/test_world.h"

using engine::AnimationClip;
using engine::WrapMode;

namespace {

struct SampleCase {
    float time;
    float expected_x;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the time of a failing
// case, not raw bytes.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << "t=" << c.time; }

class ClipSampling : public ::testing::TestWithParam<SampleCase> {};

// Keys given out of order: 0 -> 0, 1 -> 10, 3 -> 4.
TEST_P(ClipSampling, PositionIsLinearBetweenKeysAndHeldOutside) {
    test::TestWorld w;
    engine::GameObject* o = w->create("o");
    AnimationClip clip("move");
    clip.position("", {{3.0f, {4, 0, 0}}, {0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}});
    // No length was given, so it comes from the latest key time, 3, although that key was listed
    // first.
    EXPECT_FLOAT_EQ(clip.length(), 3.0f);
    clip.sample(*o, GetParam().time);
    EXPECT_NEAR(o->transform().local_position().x, GetParam().expected_x, 1e-4f);
}

// Time 0.25 lies a quarter of the way from 0 to 10, giving 2.5; time 2 lies halfway from 10 to 4,
// giving 7. Times -1 and 9 take the first and last key values.
INSTANTIATE_TEST_SUITE_P(KeysAndBetween, ClipSampling,
                         ::testing::Values(SampleCase{-1.0f, 0.0f}, SampleCase{0.0f, 0.0f}, SampleCase{0.25f, 2.5f},
                                           SampleCase{1.0f, 10.0f}, SampleCase{2.0f, 7.0f}, SampleCase{3.0f, 4.0f},
                                           SampleCase{9.0f, 4.0f}));

TEST(Clip, QuaternionKeysSlerpAndEulerKeysTurnPastHalf) {
    test::TestWorld w;
    engine::GameObject* o = w->create("o");
    AnimationClip slerped("q");
    // glm::quat takes w first, so the first key is the identity rotation.
    slerped.rotation("", {{0.0f, glm::quat(1, 0, 0, 0)}, {1.0f, engine::Transform::euler({0, 90, 0})}});
    slerped.sample(*o, 0.5f);
    EXPECT_NEAR(o->transform().local_euler_angles().y, 45.0f, 1e-3f);

    // A full turn in degrees: halfway is 180, which a quaternion slerp of 0 -> 360 would never reach.
    AnimationClip spin("spin");
    spin.euler_rotation("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 360}}});
    spin.sample(*o, 0.5f);
    // The up vector is compared because a half turn can be written as more than one set of Euler
    // angles.
    const glm::vec3 up = o->transform().up();
    EXPECT_NEAR(up.y, -1.0f, 1e-4f);
}

TEST(Clip, LocalTimeFollowsWrapMode) {
    struct Case {
        WrapMode wrap;
        float t;
        float expected;
    };
    // With a length of 2, PingPong at 2.5 runs backwards to 4 - 2.5 = 1.5, and at 4.5 it is 0.5
    // into a new cycle. Loop at an exact multiple gives 0, not 2, and a negative time gives 0
    // instead of wrapping to 1.
    const Case cases[] = {
        {WrapMode::Once, 2.5f, 2.0f},     {WrapMode::ClampForever, 7.0f, 2.0f}, {WrapMode::Loop, 2.5f, 0.5f},
        {WrapMode::Loop, 4.0f, 0.0f},     {WrapMode::PingPong, 2.5f, 1.5f},     {WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::Loop, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationClip clip("c", 2.0f, c.wrap);
        EXPECT_NEAR(clip.local_time(c.t), c.expected, 1e-5f) << "wrap " << int(c.wrap) << " t " << c.t;
    }
}

TEST(Clip, ChildPathTracksPoseDescendantsAndSkipMissingOnes) {
    test::TestWorld w;
    engine::GameObject* root = w->create("root");
    engine::GameObject* arm = w->create("arm", root);
    engine::GameObject* hand = w->create("hand", arm);
    AnimationClip clip("wave");
    // The path starts below the sampled object, so root itself is not named in it.
    clip.scale("arm/hand", {{0.0f, {1, 1, 1}}, {1.0f, {3, 3, 3}}});
    // arm exists but its child doesn't. The track must be skipped, not applied to the nearest
    // object found, as the last check confirms.
    clip.position("arm/missing", {{0.0f, {5, 5, 5}}});
    clip.sample(*root, 0.5f);
    EXPECT_FLOAT_EQ(hand->transform().local_scale().x, 2.0f);
    EXPECT_EQ(root->transform().local_scale(), glm::vec3(1.0f));
    EXPECT_EQ(arm->transform().local_position(), glm::vec3(0.0f));
}

}  // namespace
