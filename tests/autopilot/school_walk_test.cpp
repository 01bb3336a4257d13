#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/school_walk.h"
#include "engine/camera/camera.h"
#include "engine/character/follow_camera.h"
#include "engine/character/joystick.h"
#include "engine/character/third_person_controller.h"
#include "engine/character/third_person_input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"
#include "tests/autopilot/walk_yard.h"
#include "tests/support/test_world.h"

namespace {

// Points its object at a spot every frame after movement, as the guidance arrow does along its path.
struct Aim : engine::Component {
    // Must be set before the object's first late_update, since calling an empty std::function
    // throws.
    std::function<glm::vec3()> at;
    void late_update() override { transform().look_at(at()); }
};

// A flat yard marked as the school is: the character at the origin with a follow camera, the
// guidance arrow pointing at the destination from above its head, signs all round, a joystick on the
// HUD, and a destination with its marker whose "trigger" hides the HUD when the character is near.
struct Yard {
    // Stays the first member: members are initialised in the order they are declared, and the
    // objects below are created through it.
    test::TestWorld w;
    engine::GameObject* player = w->create("player");
    engine::GameObject* camera = w->create("camera");
    engine::GameObject* destination = w->create("destination");
    engine::GameObject* arrow = nullptr;
    engine::GameObject* hud = nullptr;
    engine::Joystick* stick = nullptr;
    engine::FollowCamera* follow = nullptr;
    engine::ThirdPersonController* controller = nullptr;
    bool arrived = false;

    explicit Yard(glm::vec3 goal, float camera_yaw) {
        box("ground", {0, -0.5f, 0}, {200, 1, 200});
        player->set_tag("Player");
        controller = player->add_component<engine::ThirdPersonController>();
        controller->camera = camera;
        game::ui_kit::mark(*player, engine::ScreenRole::Character, "player")->local_size = {0.8f, 1.8f, 0.8f};
        camera->set_tag("MainCamera");
        camera->add_component<engine::Camera>();
        follow = camera->add_component<engine::FollowCamera>();
        follow->target = player;
        follow->heading_follow = 0.0f;  // the view keeps its yaw: the stick must be turned for it
        follow->position_smoothing = 0.0f;

        const test::YardStick hud_stick = test::add_stick_and_signs(w, *player);
        hud = hud_stick.hud;
        stick = hud_stick.stick;
        destination->transform().set_position(goal);
        game::ui_kit::mark(*destination, engine::ScreenRole::Marker, "destination")->local_size = {2.4f, 3.0f, 2.4f};
        arrow = w->create("arrow", player);
        arrow->transform().set_local_position({0, 2.3f, 0});
        engine::Accessible* seen = game::ui_kit::mark(*arrow, engine::ScreenRole::Guide, "arrow");
        seen->points = true;
        seen->local_size = {0.3f, 0.1f, 0.9f};
        arrow->add_component<Aim>()->at = [this] { return destination->transform().position(); };

        w->create("trigger")->add_component<Aim>()->at = [this] {
            const glm::vec3 d = destination->transform().position() - player->transform().position();
            if (!arrived && glm::length(glm::vec2(d.x, d.z)) < 1.0f) {
                arrived = true;
                hud->set_active(false);
            }
            return glm::vec3(0, 0, 1);
        };
        w.frame();  // the camera takes the character's heading on its first frame; then it is turned
        follow->set_yaw(camera_yaw);
        w->service<autopilot::Autopilot>().set_seed(5);
    }
    void box(const char* name, glm::vec3 centre, glm::vec3 size) { test::yard_box(w, name, centre, size); }
    glm::vec3 at() const { return player->transform().position(); }
};

struct WalkCase {
    const char* name;
    glm::vec3 goal;
    float camera_yaw;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class SchoolWalkReaches : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SchoolWalkReaches, TheDestinationWithTheStickAndLetsGoOnArrival) {
    const WalkCase c = GetParam();
    Yard y(c.goal, c.camera_yaw);
    auto& pilot = y.w->service<autopilot::Autopilot>();
    // A few frames for the pilot to take hold of the stick. The checks that follow must come while
    // the walk is still under way, and the nearest goal is more than 10 metres off.
    y.w.frames(5);
    EXPECT_STREQ(pilot.current(), "walk");
    EXPECT_TRUE(y.stick->touched());
    // The limit is 900 frames, 15 seconds at 60 frames a second.
    ASSERT_TRUE(y.w.until([&] { return y.arrived; }, 60 * 15)) << "stopped at " << y.at().x << ", " << y.at().z;
    // Gives the pilot time to notice that the HUD is gone and to lift its finger before the hand
    // is checked.
    y.w.frames(10);
    EXPECT_FALSE(pilot.hand().held());
    EXPECT_STREQ(pilot.current(), "");
    // Taken after the release, so the next second measures only movement that goes on without a
    // finger. A stick left pushed would carry the character far beyond the 5 centimetres allowed.
    const glm::vec3 before = y.at();
    y.w.seconds(1.0);
    EXPECT_LT(glm::length(y.at() - before), 0.05f) << "the character walks on after the HUD went away";
}

// With yaw 0 the view looks along +z, so the goal at z 12 needs the stick pushed forward and the
// one at z -12 needs it pulled back. The turned cameras make the stick's direction differ from the
// world direction of the goal.
INSTANTIATE_TEST_SUITE_P(Yards, SchoolWalkReaches,
                         ::testing::Values(WalkCase{"ahead", {0, 0, 12}, 0.0f},
                                           WalkCase{"behind_the_camera", {0, 0, -12}, 0.0f},
                                           WalkCase{"camera_turned_right", {-9, 0, 6}, 90.0f},
                                           WalkCase{"camera_turned_back", {10, 0, -10}, 200.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SchoolWalk, SidestepsAroundAWallItIsStuckOn) {
    Yard y({0, 0, 10}, 0.0f);
    // Covers x from -0.6 to 1.8 and z from 3.8 to 4.2, so the straight line along x 0 runs into
    // it. The end at -0.6 is the shorter way round. The time limit is twice that of the open yard,
    // to leave room for the detour.
    y.box("wall", {0.6f, 1, 4}, {2.4f, 2, 0.4f});  // across the way, a little off centre
    ASSERT_TRUE(y.w.until([&] { return y.arrived; }, 60 * 30)) << "stopped at " << y.at().x << ", " << y.at().z;
}

// Without the arrow on screen, or with it pointing straight up, the child has no way to go.
TEST(SchoolWalk, WaitsWhileTheArrowShowsNoWay) {
    // Each case builds its own Yard, so nothing carries over from one to the other, and the trace
    // names the case that failed.
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "pointing up");
        Yard y({0, 0, 12}, 0.0f);
        if (hidden) y.arrow->set_active(false);
        else y.destination->transform().set_position(y.arrow->transform().position() + glm::vec3(0, 5, 0));
        y.w.seconds(1.0);
        EXPECT_STREQ(y.w->service<autopilot::Autopilot>().current(), "");
        EXPECT_FALSE(y.stick->touched());
        // The character starts at the origin, so the length of its position is the distance it has
        // strayed.
        EXPECT_LT(glm::length(y.at()), 0.05f);
    }
}

}  // namespace
