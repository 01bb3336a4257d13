/*
 * Plays clips on a test world that moves 1/60 s a frame and reads the object's x to learn how far
 * each clip has got. The one-second slide makes x ten times the clip time, so a wrap, a hold or a
 * restart shows up as a plain number. Each test adds its clip, starts it by name or by enabling
 * the object, runs frames and then checks pose and play state together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "tests/support/programmer_error.h"
#include "tests/support/test_world.h"

using engine::AnimationClip;
using engine::WrapMode;

namespace {

// x goes 0 -> 10 over one second.
AnimationClip slide(const char* name, WrapMode wrap, const char* path = "") {
    // An empty path moves the object that carries the Animation, and a name moves the child so
    // called. With two keys, x at 0.5 s is 5.
    AnimationClip clip(name, 1.0f, wrap);
    clip.position(path, {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}});
    return clip;
}

// The world must stay the first member: o and anim are built from it in declaration order. The
// name "door" is part of an expected error text below.
struct AnimFixture : ::testing::Test {
    test::TestWorld w;
    engine::GameObject* o = w->create("door");
    engine::Animation* anim = o->add_component<engine::Animation>();
    float x() const { return o->transform().local_position().x; }
};

TEST_F(AnimFixture, OnceClipPlaysToItsEndHoldsThePoseAndStops) {
    anim->add_clip(slide("open", WrapMode::Once));
    ASSERT_TRUE(anim->play("open"));
    EXPECT_TRUE(anim->is_playing());
    EXPECT_TRUE(anim->is_playing("open"));
    EXPECT_FALSE(anim->is_playing("close"));
    // 30 frames are 0.5 s, so x is 5; the 40 after them pass the end at 1 s, where x must stay at
    // 10.
    w.frames(30);
    EXPECT_NEAR(x(), 5.0f, 1e-3f);
    w.frames(40);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_FALSE(anim->is_playing());
    // A clip that ran out is still the current one; only stop() clears the name.
    EXPECT_EQ(anim->current(), "open");
}

TEST_F(AnimFixture, LoopClipWrapsAndKeepsPlaying) {
    anim->add_clip(slide("spin", WrapMode::Loop));
    anim->play("spin");
    w.frames(75);  // 1.25 s
    EXPECT_NEAR(x(), 2.5f, 1e-2f);
    EXPECT_TRUE(anim->is_playing("spin"));
}

TEST_F(AnimFixture, PlayRestartsFromZeroAndStopKeepsThePose) {
    anim->add_clip(slide("open", WrapMode::Once));
    anim->play("open");
    w.frames(30);
    anim->play("open");
    // Checked with no frame in between: play() itself puts the first pose on the object.
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // Moves x off zero, so that a stop() which reset the pose would be noticed.
    w.frames(15);
    anim->stop();
    const float held = x();
    w.frames(30);
    EXPECT_FALSE(anim->is_playing());
    EXPECT_EQ(anim->current(), "");
    EXPECT_FLOAT_EQ(x(), held);
}

TEST_F(AnimFixture, AMissingClipIsAProgrammerErrorAndReleaseBuildsPlayOnWhatWasPlaying) {
    anim->add_clip(slide("open", WrapMode::Loop));
    anim->play("open");
    // Starts as true, so a false can only have come from the failed play().
    bool played = true;
    test::expect_programmer_error([&] { played = anim->play("Jump"); }, "Animation on 'door': no clip named 'Jump'");
    EXPECT_FALSE(anim->has_clip("Jump")) << "asking is no error";
    if (!test::carries_on) return;
    EXPECT_FALSE(played);
    EXPECT_TRUE(anim->is_playing("open"));
}

TEST_F(AnimFixture, TimeScaleZeroHoldsUnlessUnscaled) {
    anim->add_clip(slide("open", WrapMode::Once));
    anim->play("open");
    w.frames(30);
    // The clip stands at 0.5 s here. 30 frames at scale zero add nothing; 30 unscaled ones add the
    // missing 0.5 s.
    w->time().time_scale = 0.0f;
    w.frames(30);
    EXPECT_NEAR(x(), 5.0f, 1e-3f);
    EXPECT_TRUE(anim->is_playing());
    anim->unscaled_time = true;
    w.frames(30);
    EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(AnimFixture, ChildTrackMovesTheChildAndAMissingPathIsLoggedOnce) {
    engine::LogCapture log;
    engine::GameObject* leaf = w->create("leaf", o);
    AnimationClip clip = slide("swing", WrapMode::Once, "leaf");
    // No child has this name. The leaf track in the same clip must still play.
    clip.scale("ghost", {{0.0f, {2, 2, 2}}});
    anim->add_clip(clip);
    anim->play("swing");
    w.frames(70);
    EXPECT_FLOAT_EQ(leaf->transform().local_position().x, 10.0f);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    int errors = 0;
    // Adds one for each line that names the path; an error logged on every frame would give about
    // 70.
    for (const auto& l : log.lines()) errors += l.text.find("ghost") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AnimFixture, DefaultClipPlaysOnEveryEnable) {
    anim->add_clip(slide("lane", WrapMode::Once));
    anim->set_default_clip("lane");
    o->set_active(false);
    o->set_active(true);
    EXPECT_TRUE(anim->is_playing("lane"));
    // Lets the clip run out, so the next enable has to start it again from x = 0.
    w.frames(70);
    o->set_active(false);
    o->set_active(true);
    EXPECT_TRUE(anim->is_playing("lane"));
    EXPECT_FLOAT_EQ(x(), 0.0f);

    // With this off an enable starts nothing, but play() without a name still finds a clip to
    // start.
    anim->play_automatically = false;
    anim->stop();
    o->set_active(false);
    o->set_active(true);
    EXPECT_FALSE(anim->is_playing());
    EXPECT_TRUE(anim->play());
}

TEST_F(AnimFixture, EventsFireOncePerPassIncludingTimeZero) {
    std::vector<int> fired;
    AnimationClip clip = slide("tick", WrapMode::Loop);
    clip.event(0.0f, [&] { fired.push_back(0); });
    clip.event(0.5f, [&] { fired.push_back(5); });
    anim->add_clip(clip);
    anim->play("tick");
    // The last 0.05 s is three frames beyond the event at 1.5 s, so rounding of the frame time
    // can't lose it.
    w.frames(93);  // 1.55 s: 0, 0.5, 1.0 (next pass's 0), 1.5
    EXPECT_EQ(fired, (std::vector<int>{0, 5, 0, 5}));
}

TEST_F(AnimFixture, EventMayRestartItsOwnAnimation) {
    int ends = 0;
    AnimationClip clip = slide("bounce", WrapMode::Once);
    // Calls play() from inside the clip's own event at its last moment. Passes one and two restart
    // it and the third doesn't, so it ends after about 3 of the 5 seconds.
    clip.event(1.0f, [&] {
        if (++ends < 3) anim->play("bounce");
    });
    anim->add_clip(clip);
    anim->play("bounce");
    w.seconds(5.0);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(anim->is_playing());
}

}  // namespace
