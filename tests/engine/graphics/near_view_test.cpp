// A camera that clears its near view hides the people it comes close to, and only while it is close.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/near_view.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;

// A person standing at the origin (a body and a head, and a hat switched off by the game) and a
// camera that clears its near view.
struct Street {
    test::TestWorld w;
    GameObject* person = nullptr;
    MeshRenderer* body = nullptr;
    MeshRenderer* head = nullptr;
    MeshRenderer* hat = nullptr;
    GameObject* camera = nullptr;
    engine::ClearNearView* clears = nullptr;

    Street() {
        person = w->create("Person");
        person->add_component<engine::HideNearCamera>();
        body = w->create("Body", person)->add_component<MeshRenderer>();
        GameObject* head_object = w->create("Head", person);
        head_object->transform().set_local_position({0.0f, 1.4f, 0.0f});
        head = head_object->add_component<MeshRenderer>();
        hat = w->create("Hat", head_object)->add_component<MeshRenderer>();
        // Switched off before any hiding takes place, so a renderer that comes back on later was
        // wrongly restored.
        hat->set_enabled(false);
        camera = w->create("Camera");
        clears = camera->add_component<engine::ClearNearView>();
        // More than four metres away, so each test begins with the person drawn.
        place_camera({0.0f, 2.0f, -4.0f});
    }
    void place_camera(glm::vec3 at) {
        camera->transform().set_position(at);
        // Moving the camera alone hides nothing yet; the frame is what judges the new place.
        w.frame();
    }
    // Not the opposite of hidden(): with only one of body and head switched off both are false,
    // which is why the tests check the two together.
    bool drawn() const { return body->enabled() && head->enabled(); }
    bool hidden() const { return !body->enabled() && !head->enabled(); }
};

struct Place {
    const char* what;
    glm::vec3 camera;
    bool hides;
};

TEST(NearView, HidesAPersonOnlyWhileTheCameraIsWithinReachOfItsBody) {
    // The pairs close in on the reach: 2.2 m up hides and 2.7 m does not, half a metre to the side
    // hides and a metre does not. The last place is about 0.58 m off the axis, as sqrt(0.09 +
    // 0.25), and still hides.
    const Place places[] = {
        {"behind, as a follow camera stands", {0.0f, 2.0f, -4.0f}, false},
        {"at head height, half a metre off", {0.5f, 1.5f, 0.0f}, true},
        {"in the middle of the body", {0.0f, 0.8f, 0.0f}, true},
        {"just over the head", {0.0f, 2.2f, 0.0f}, true},
        {"a metre over the head", {0.0f, 2.7f, 0.0f}, false},
        {"a metre to the side", {1.0f, 1.0f, 0.0f}, false},
        {"near the feet, a little off", {0.3f, 0.1f, 0.5f}, true},
    };
    // One street serves all places in turn, so the person must also come back after being hidden,
    // as between the fourth and fifth place.
    Street s;
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        s.place_camera(p.camera);
        EXPECT_EQ(s.hidden(), p.hides);
        EXPECT_EQ(s.drawn(), !p.hides);
        EXPECT_FALSE(s.hat->enabled()) << "what the game switched off stays off";
    }
}

TEST(NearView, APersonIsDrawnAgainWhenTheCameraStopsClearingOrThePersonIsSwitchedOff) {
    {
        Street s;
        s.place_camera({0.0f, 1.5f, 0.3f});
        ASSERT_TRUE(s.hidden());
        s.clears->set_enabled(false);
        // Checked before any frame is stepped: switching the component off must itself bring the
        // person back.
        EXPECT_TRUE(s.drawn());
        s.w.frame();
        EXPECT_TRUE(s.drawn()) << "no camera clears its view now";
    }
    {
        Street s;
        s.place_camera({0.0f, 1.5f, 0.3f});
        ASSERT_TRUE(s.hidden());
        s.person->set_active(false);
        // Off and on again with no frame between, so what is seen next is the state left by the
        // switching off.
        s.person->set_active(true);
        EXPECT_TRUE(s.drawn()) << "shown again on the way out, until the camera judges it again";
        s.w.frame();
        EXPECT_TRUE(s.hidden()) << "and marked again once it is back";
        // The camera is still close and still clearing; without this component on the person it
        // has no effect on it.
        s.person->get_component<engine::HideNearCamera>()->set_enabled(false);
        s.w.frame();
        EXPECT_TRUE(s.drawn());
    }
}

}  // namespace
