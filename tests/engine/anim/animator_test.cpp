/*
 * Drives small state machines through bools, triggers and exit times, and checks which state each
 * frame ends in. Setting a parameter only stores it; the next frame weighs the transitions and
 * enters the new state, so the tests run a frame between a set and its check. Each state's clip
 * holds one fixed scale, which shows that the state's pose reached the object as well as its name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "tests/support/programmer_error.h"
#include "tests/support/test_world.h"

using engine::AnimationClip;

namespace {

// One key gives the same scale at every moment, so the scale alone tells which pose is applied.
// The 0.5 s length matters only where a transition waits for an exit time.
AnimationClip pose(const char* name, float scale) {
    AnimationClip clip(name, 0.5f, engine::WrapMode::ClampForever);
    clip.scale("", {{0.0f, glm::vec3(scale)}});
    return clip;
}

// A two-state card whose single bool drives both directions: true opens it, false closes it. As
// the two conditions exclude each other, it can't swing back while the bool stays put.
struct CardFixture : ::testing::Test {
    test::TestWorld w;
    engine::GameObject* card = w->create("card");
    engine::Animator* animator = card->add_component<engine::Animator>();
    CardFixture() {
        animator->add_bool("ToggleOpen");
        animator->add_state("Closed", pose("closed", 1.0f));
        animator->add_state("Open", pose("open", 2.0f));
        animator->add_transition("Closed", "Open", {{"ToggleOpen", true}});
        animator->add_transition("Open", "Closed", {{"ToggleOpen", false}});
    }
    float scale() const { return card->transform().local_scale().x; }
};

// States are added after add_component, as a scene does: the default state is entered on the first frame.
TEST_F(CardFixture, BoolDrivesTransitionsBothWays) {
    w.frames(3);
    EXPECT_EQ(animator->current_state(), "Closed");
    ASSERT_TRUE(animator->set_bool("ToggleOpen", true));
    EXPECT_TRUE(animator->get_bool("ToggleOpen"));
    w.frame();
    EXPECT_EQ(animator->current_state(), "Open");
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    // The bool is still true in these frames; the card must neither leave Open nor need the bool
    // set again.
    w.frames(5);
    EXPECT_EQ(animator->current_state(), "Open");
    animator->set_bool("ToggleOpen", false);
    w.frame();
    EXPECT_EQ(animator->current_state(), "Closed");
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(CardFixture, AnUnknownParameterOrStateIsAProgrammerErrorAndReleaseBuildsChangeNothing) {
    struct Case {
        std::function<bool()> call;
        const char* message;
    };
    // ToggleOpen does exist, but as a bool: the second case shows that the kind of a parameter
    // counts as well as its name.
    const Case cases[] = {
        {[&] { return animator->set_bool("Flip", true); }, "Animator on 'card': no bool parameter 'Flip'"},
        {[&] { return animator->set_trigger("ToggleOpen"); }, "Animator on 'card': no trigger parameter 'ToggleOpen'"},
        {[&] { return animator->play("Ajar"); }, "Animator on 'card': no state 'Ajar'"},
    };
    // Enters the default state first, so the check at the end can tell that the failed play() left
    // it alone.
    w.frame();
    for (const Case& c : cases) {
        bool done = true;
        test::expect_programmer_error([&] { done = c.call(); }, c.message);
        if (test::carries_on) { EXPECT_FALSE(done) << c.message; }
    }
    EXPECT_FALSE(animator->get_bool("Flip")) << "asking is no error";
    // The refused set_bool() must not have created the parameter.
    EXPECT_FALSE(animator->has_parameter("Flip"));
    w.frame();
    EXPECT_EQ(animator->current_state(), "Closed");
}

TEST_F(CardFixture, ReenablingReturnsToTheDefaultStateAndParametersStay) {
    animator->set_bool("ToggleOpen", true);
    w.frame();
    card->set_active(false);
    card->set_active(true);
    // Enabling goes back to Closed at once, though the bool is still true; the next frame acts on
    // it and opens the card again.
    EXPECT_EQ(animator->current_state(), "Closed");
    w.frame();
    EXPECT_EQ(animator->current_state(), "Open");
}

TEST(Animator, AnyStateTriggerIsConsumedAndExitTimeReturns) {
    test::TestWorld w;
    engine::GameObject* o = w->create("button");
    auto* a = o->add_component<engine::Animator>();
    a->add_trigger("Pass");
    a->add_state("Idle", pose("idle", 1.0f));
    a->add_state("Pass", pose("pass", 3.0f));
    // This transition holds from every state, Pass included, so a trigger that stayed set would
    // keep entering Pass and its exit time would never come.
    a->add_any_state_transition("Pass", {{"Pass"}});
    // With no conditions, the exit time alone decides.
    a->add_transition("Pass", "Idle", {}, 1.0f);  // after one pass of its 0.5 s clip
    w.frame();
    ASSERT_TRUE(a->set_trigger("Pass"));
    w.frame();
    EXPECT_EQ(a->current_state(), "Pass");
    w.frames(15);
    EXPECT_EQ(a->current_state(), "Pass");  // the trigger was used up: no restart, and 0.25 s < exit time
    // 35 frames in Pass are about 0.58 s, past the 0.5 s at which it may leave.
    w.frames(20);
    EXPECT_EQ(a->current_state(), "Idle");
}

}  // namespace
