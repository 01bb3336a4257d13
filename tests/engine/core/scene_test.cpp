/*
 * Checks how scenes are registered, loaded and replaced. A load request is only noted; the next
 * frame drops the old scene's objects, apart from survivors, and runs the new scene's build
 * function, so the tests call frame() before looking at the result. An asynchronous load goes
 * through a shared handle that reports progress and can hold the switch back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/programmer_error.h"
#include "tests/support/test_world.h"

namespace {

// The world comes first because the initialisers of a and b use it. add gives out indices in
// order, 0 for A and 1 for B; the counters tell a requested scene from a built one.
struct ScenesFixture : ::testing::Test {
    test::TestWorld w;
    int built_a = 0, built_b = 0;
    int a = w->scenes().add("A", [this](engine::World& world) {
        ++built_a;
        world.create("fromA");
    });
    int b = w->scenes().add("B", [this](engine::World& world) {
        ++built_b;
        world.create("fromB");
    });
};

TEST_F(ScenesFixture, LoadTakesEffectOnTheNextFrame) {
    w->scenes().load(a);
    EXPECT_EQ(built_a, 0);
    EXPECT_EQ(w->find("fromA"), nullptr);
    w.frame();
    EXPECT_EQ(built_a, 1);
    EXPECT_NE(w->find("fromA"), nullptr);
    EXPECT_EQ(w->scenes().active_index(), a);
    EXPECT_EQ(w->scenes().active_name(), "A");
}

TEST_F(ScenesFixture, LoadingReplacesObjectsButKeepsSurvivors) {
    w->scenes().load(a);
    w.frame();
    auto* keep = w->create("keep");
    w->create("child", keep);
    w->dont_destroy_on_load(keep->child(0));  // marks the root
    // A handle, so that it can be read after the load has destroyed the object.
    engine::Ref<engine::GameObject> gone = w->find("fromA");
    w->scenes().load("B");
    w.frame();
    EXPECT_FALSE(gone);
    EXPECT_NE(w->find("keep"), nullptr);
    EXPECT_NE(w->find("child"), nullptr);
    EXPECT_NE(w->find("fromB"), nullptr);
    w->scenes().load(a);  // survivors stay across any number of loads
    w.frame();
    EXPECT_NE(w->find("keep"), nullptr);
    EXPECT_EQ(w->find("fromB"), nullptr);
}

TEST_F(ScenesFixture, ScenesOutsideTheBuildListLoadByName) {
    w->scenes().add_named("ExitScene", [](engine::World& world) { world.create("bye"); });
    w->scenes().load("ExitScene");
    w.frame();
    // A scene added by name has no build index, and -1 stands for that.
    EXPECT_EQ(w->scenes().active_index(), -1);
    EXPECT_EQ(w->scenes().active_name(), "ExitScene");
}

TEST_F(ScenesFixture, LoadingASceneThatIsNotThereIsAProgrammerErrorAndReleaseBuildsStayPut) {
    w->scenes().load(a);
    w.frame();
    struct Case {
        std::function<void()> load;
        const char* message;
    };
    std::shared_ptr<engine::SceneLoad> op;
    const Case cases[] = {
        {[&] { w->scenes().load("Nowhere"); }, "no scene named \"Nowhere\""},
        {[&] { w->scenes().load(7); }, "no scene with build index 7"},
        {[&] { w->scenes().load(-1); }, "no scene with build index -1"},
        {[&] { op = w->scenes().load_async(7); }, "no scene with build index 7"},
    };
    for (const Case& c : cases) {
        test::expect_programmer_error(c.load, c.message);
        if (!test::carries_on) continue;
        w.frames(60);
        EXPECT_EQ(w->scenes().active_name(), "A") << c.message;
    }
    // Even a refused asynchronous load gives back a handle, and a finished one, so code waiting on
    // is_done does not wait for ever.
    if (test::carries_on) { EXPECT_TRUE(op && op->is_done()); }
}

TEST_F(ScenesFixture, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    // Half a second is 30 frames at 1/60 s. The 60 frames below are twice that, so it is the
    // withheld activation, not time, that keeps progress at 0.9.
    w->scenes().async_load_seconds = 0.5f;
    auto op = w->scenes().load_async(b);
    op->allow_scene_activation = false;
    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {
        w.frame();
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->is_done());
    EXPECT_EQ(built_b, 0);
    op->allow_scene_activation = true;
    w.frame();
    EXPECT_TRUE(op->is_done());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(built_b, 1);
    EXPECT_EQ(w->scenes().active_index(), b);
}

TEST_F(ScenesFixture, SceneStartListenersHearEveryLoad) {
    std::vector<std::string> heard;
    w->scenes().on_scene_started([&](int index, const std::string& name) {
        heard.push_back(std::to_string(index) + name);
    });
    w->scenes().load(a);
    w.frame();
    w->scenes().load(b);
    w.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"0A", "1B"}));
}

}  // namespace
