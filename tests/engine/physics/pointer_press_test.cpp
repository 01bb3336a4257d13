#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;

// An orthographic camera at z = -10 looking along +z; the default 1280x720 screen shows
// world x, y in [-8.9, 8.9] x [-5, 5], so one world unit is 72 pixels and the origin is (640, 360).
struct Desk {
    test::TestWorld w;
    engine::Input& input = w->service<engine::Input>();

    Desk() {
        auto* cam_object = object_at(w, "camera", {0, 0, -10});
        cam_object->set_tag("MainCamera");
        auto* cam = cam_object->add_component<engine::Camera>();
        cam->orthographic = true;
        cam->orthographic_size = 5.0f;
    }
    static glm::vec2 screen(float x, float y) { return {640.0f + 72.0f * x, 360.0f - 72.0f * y}; }
    Recorder* listener_at(const char* name, glm::vec3 p) { return object_at(w, name, p)->add_component<Recorder>(); }
    void press(glm::vec2 at) {
        input.feed_pointer_press(at);
        w.frame();
    }
    void release(glm::vec2 at) {
        input.feed_pointer_move(at);
        input.feed_pointer_release(at);
        w.frame();
    }
};

TEST(PointerPress, ReleaseReachesThePressedObjectWhereverThePointerIs) {
    Desk d;
    auto* dial = d.listener_at("dial", {0, 0, 0});
    dial->game_object().add_component<engine::CircleCollider2D>()->radius = 1.0f;
    auto* other = d.listener_at("other", {4, 0, 0});
    other->game_object().add_component<engine::BoxCollider2D>();

    d.press(Desk::screen(0.5f, 0.5f));
    EXPECT_EQ(dial->joined(), "press");
    d.release(Desk::screen(4.0f, 0.0f));  // let go over another collider
    EXPECT_EQ(dial->joined(), "press|release");
    EXPECT_EQ(other->joined(), "");

    d.press(Desk::screen(-3.0f, 0.0f));  // over nothing: no one hears the release either
    d.release(Desk::screen(0.0f, 0.0f));
    EXPECT_EQ(dial->joined(), "press|release");
}

TEST(PointerPress, TwoDimensionalBeforeSolidAndTriggerColliders) {
    Desk d;
    auto* mark = d.listener_at("mark", {0, 0, 0});
    box(&mark->game_object(), glm::vec3(1.0f), true);
    auto* sticker = d.listener_at("sticker", {0, 0, 5});  // farther from the camera, yet 2D wins
    sticker->game_object().add_component<engine::BoxCollider2D>()->size = {0.5f, 0.5f};

    d.press(Desk::screen(0.0f, 0.0f));
    d.release(Desk::screen(0.0f, 0.0f));
    EXPECT_EQ(sticker->joined(), "press|release");
    EXPECT_EQ(mark->joined(), "");

    d.press(Desk::screen(0.4f, 0.0f));  // off the sticker, still on the 3D mark
    d.release(Desk::screen(0.4f, 0.0f));
    EXPECT_EQ(mark->joined(), "press|release");
}

TEST(PointerPress, PressedObjectDestroyedBeforeReleaseHearsNothing) {
    Desk d;
    auto* button = d.listener_at("button", {0, 0, 0});
    box(&button->game_object());
    d.press(Desk::screen(0.0f, 0.0f));
    d.w->destroy(&button->game_object());
    d.w.frame();
    EXPECT_NO_FATAL_FAILURE(d.release(Desk::screen(0.0f, 0.0f)));
    EXPECT_EQ(d.w->service<engine::PhysicsWorld>().collider_count(), 0u);
}

}  // namespace
