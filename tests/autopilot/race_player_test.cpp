#include <string>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/race_player.h"
#include "engine/camera/camera.h"
#include "engine/character/follow_camera.h"
#include "engine/character/joystick.h"
#include "engine/character/third_person_controller.h"
#include "engine/character/third_person_input.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/core/scene_kit.h"
#include "game/core/transcript.h"
#include "game/core/ui_kit.h"
#include "game/outdoor/hurdles_run.h"
#include "game/outdoor/stadium.h"
#include "tests/game/activity/school_stand_in.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// The race built as the school builds it on open ground, a stand-in school, and the child as the
// school makes it: walked by the on-screen stick relative to a follow camera behind it, seen as the
// Character "player", its last child the guidance arrow pointing up the track, and a Jump button on
// the HUD. The child stands a few metres before the start, facing it.
struct Track {
    test::TestWorld w;
    game::Transcript& transcript = w->service<game::Transcript>();
    GameObject* child = w->create("Child");
    GameObject* camera = w->create("FollowCamera");
    GameObject* arrow = nullptr;
    engine::ThirdPersonController* controller = nullptr;
    GameObject* jump = nullptr;
    engine::Joystick* stick = nullptr;
    game::hurdlesRUN* race = nullptr;

    Track() {
        test::stand_in_school(w.world());
        GameObject* ground = w->create("Ground");
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        ground->add_component<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};

        child->set_tag("Player");
        child->transform().set_position({0.3f, 0.0f, -5.0f});
        controller = child->add_component<engine::ThirdPersonController>();
        controller->camera = camera;
        engine::Accessible* seen = game::ui_kit::mark(*child, engine::ScreenRole::Character, "player");
        seen->local_center = {0.0f, 1.05f, 0.0f};
        seen->local_size = {0.9f, 2.1f, 0.7f};
        game::scene_kit::box(w.world(), "Body", child, {0.0f, 0.9f, 0.0f}, {0.5f, 1.8f, 0.4f}, glm::vec4(1.0f));
        arrow = w->create("Arrow", child);
        arrow->transform().set_local_position({0.0f, 2.35f, 0.2f});
        engine::Accessible* pointer = game::ui_kit::mark(*arrow, engine::ScreenRole::Guide, "arrow");
        pointer->points = true;
        pointer->local_size = {0.3f, 0.1f, 0.9f};

        camera->set_tag("MainCamera");
        camera->add_component<engine::Camera>();
        auto* follow = camera->add_component<engine::FollowCamera>();
        follow->distance = 4.5f;
        follow->height = 2.2f;
        follow->target = child;

        engine::Canvas* canvas = engine::create_canvas(w.world(), "HUD");
        GameObject* hud = &canvas->game_object();
        engine::RectTransform* area = engine::create_ui_object(w.world(), "joystick", hud, {240, 240}, {-480, -180});
        area->game_object().add_component<engine::Image>();
        auto* input = child->add_component<engine::ThirdPersonInput>();
        stick = area->game_object().add_component<engine::Joystick>();
        input->joystick = stick;
        input->use_keyboard = false;
        jump = &game::scene_kit::ui_button(w.world(), "JumpButton", hud, "Jump", {1.0f, 0.0f}, {-210.0f, 40.0f},
                                           {150.0f, 150.0f}, glm::vec4(0.2f, 0.7f, 0.3f, 1.0f),
                                           [this] { controller->jump(); })
                    ->game_object();

        GameObject* destination = w->create("POS Race");
        destination->set_active(false);
        w->create("Marker", destination);
        game::build_race(w.world(), destination);
        race = destination->get_component_in_children<game::hurdlesRUN>(true);
        race->player = arrow;
        destination->set_active(true);
        w->service<autopilot::Autopilot>().set_seed(3);
    }
    std::size_t counted() const {
        std::size_t n = 0;
        for (const auto* e : transcript.all("move")) n += e->text("by") == "hurdlesRUN";
        return n;
    }
    bool reported() const {
        for (const auto* e : transcript.all("complete"))
            if (e->text("by") == "hurdlesRUN") return true;
        return false;
    }
    autopilot::RacePlayer& player() { return *w->service<autopilot::Autopilot>().player<autopilot::RacePlayer>(); }
};

TEST(RacePlayer, WalksToTheStartThenRunsThroughTheFourGatesJumpingTheHurdles) {
    engine::LogCapture quiet;
    Track t;
    ASSERT_TRUE(t.w.until([&] { return !t.arrow->active_self(); }, 60 * 10)) << "the walk reaches the start";
    t.w.frames(3);
    EXPECT_STREQ(t.w->service<autopilot::Autopilot>().current(), "race");
    float highest = 0.0f;
    ASSERT_TRUE(t.w.until(
        [&] {
            highest = std::max(highest, t.child->transform().position().y);
            return t.reported();
        },
        60 * 60))
        << "gates crossed: " << t.counted() << ", the child at z " << t.child->transform().position().z;
    ASSERT_EQ(t.counted(), 4u);
    const auto moves = t.transcript.all("move");
    // 63.5 m from the start gate to the finish at walking pace is 18 s: no hurdle held the child up.
    EXPECT_LT(moves.back()->t - moves.front()->t, 19.5);
    EXPECT_GE(t.player().jumps(), 6) << "one jump a hurdle of the child's lane at least";
    EXPECT_GT(highest, 0.9f) << "it was in the air";
    t.w.frames(3);
    EXPECT_STREQ(t.w->service<autopilot::Autopilot>().current(), "walk") << "the arrow is back: the walk goes on";
}

// The stick is taken in the middle of its base, after every jump too: here a press on the base's rim
// misses the touch area (a little smaller than the base), as a press that lands together with the
// first push after a Jump tap once did by a rounding, and the child then stood before a hurdle.
TEST(RacePlayer, TakesTheStickAgainInTheMiddleOfItsBaseAfterEachJump) {
    engine::LogCapture quiet;
    Track t;
    GameObject* hud = t.stick->game_object().parent();
    t.stick->base = engine::create_ui_object(t.w.world(), "base", hud, {300, 300}, {-480, -180});
    ASSERT_TRUE(t.w.until([&] { return t.reported(); }, 60 * 60))
        << "gates crossed: " << t.counted() << ", jumps " << t.player().jumps() << ", the child at z "
        << t.child->transform().position().z;
    EXPECT_EQ(t.counted(), 4u);
    EXPECT_GE(t.player().jumps(), 6);
}

// A child who cannot jump goes round the hurdles: the one finger never reaches a Jump button.
TEST(RacePlayer, WithoutAJumpButtonItGoesRoundTheHurdles) {
    engine::LogCapture quiet;
    Track t;
    t.jump->set_active(false);
    ASSERT_TRUE(t.w.until([&] { return t.reported(); }, 60 * 120))
        << "gates crossed: " << t.counted() << ", the child at " << t.child->transform().position().x << ", "
        << t.child->transform().position().z;
    EXPECT_EQ(t.counted(), 4u);
    EXPECT_EQ(t.player().jumps(), 0);
}

// Started facing away from the track (as a child coming from the north does), it turns round to find
// the next gate.
TEST(RacePlayer, TurnsRoundWhenNoGateIsAhead) {
    engine::LogCapture quiet;
    Track t;
    t.child->transform().set_position({0.0f, 0.0f, 1.0f});
    t.child->transform().set_euler_angles({0.0f, 180.0f, 0.0f});
    t.camera->get_component<engine::FollowCamera>()->set_yaw(180.0f);
    ASSERT_TRUE(t.w.until([&] { return t.reported(); }, 60 * 60)) << "gates crossed: " << t.counted();
    EXPECT_EQ(t.counted(), 4u);
}

}  // namespace
