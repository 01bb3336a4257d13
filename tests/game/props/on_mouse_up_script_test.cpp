#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "game/props/on_mouse_up_script.h"
#include "tests/support/test_world.h"

namespace {

// An orthographic camera at z = -10 looking along +z over the default 1280 x 720 screen: one world
// unit is 72 pixels, the origin at the centre. A 2 x 2 box at the origin carries the script.
struct Tap {
    test::TestWorld w;
    engine::Input& input = w->service<engine::Input>();
    int calls = 0;

    Tap() {
        engine::GameObject* cam = w->create("Camera");
        cam->set_tag("MainCamera");
        cam->transform().set_position({0.0f, 0.0f, -10.0f});
        auto* c = cam->add_component<engine::Camera>();
        c->orthographic = true;
        c->orthographic_size = 5.0f;
        engine::GameObject* bell = w->create("Bell");
        bell->add_component<engine::BoxCollider>()->size = glm::vec3(2.0f);
        bell->add_component<game::OnMouseUpScript>()->method.add([this] { ++calls; });
        w.frame();
    }
    static glm::vec2 screen(float x) { return {640.0f + 72.0f * x, 360.0f}; }
};

TEST(OnMouseUpScript, ActsOnTheReleaseOfAPressThatBeganOnItsColliderWhereverItEnds) {
    struct Case {
        float press_x, release_x;
        int calls;
    };
    // On it, then off it; on it and let go far away; begun off it and let go on it.
    for (const Case c : {Case{0.0f, 0.0f, 1}, Case{0.5f, 6.0f, 1}, Case{6.0f, 0.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.press_x << " to " << c.release_x);
        Tap t;
        t.input.feed_pointer_press(Tap::screen(c.press_x));
        t.w.frame();
        EXPECT_EQ(t.calls, 0) << "nothing on the press";
        t.input.feed_pointer_move(Tap::screen(c.release_x));
        t.w.frame();
        EXPECT_EQ(t.calls, 0) << "nor while held";
        t.input.feed_pointer_release(Tap::screen(c.release_x));
        t.w.frame();
        EXPECT_EQ(t.calls, c.calls);
        t.w.frames(3);
        EXPECT_EQ(t.calls, c.calls) << "once a release";
    }
}

}  // namespace
