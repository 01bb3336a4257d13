// The novice and the tapper walk to the errand by what the guide shows: the novice steers the stick
// by the trail (late and unsteadily), the tapper only taps.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/players.h"
#include "autopilot/screen_reader.h"
#include "autopilot/tap_walk.h"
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
#include "engine/ui/screen_tree.h"
#include "engine/ui/ui_object.h"
#include "game/core/scene_kit.h"
#include "game/core/ui_kit.h"
#include "tests/autopilot/walk_yard.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;
using engine::ScreenRole;

// Runs `f` every frame after movement.
struct EveryFrame : engine::Component {
    std::function<void()> f;
    void late_update() override { f(); }
};

// A flat yard with a wall across the straight way to the destination. The trail is laid as the
// school's guide lays it, every frame from the child: dots 1.25 apart from 1 in front, labelled from
// "1" the nearest, along the way round the wall's right end (`corner`). The arrow points straight at
// the destination, through the wall. The HUD has the stick; the destination's "trigger" hides it.
struct TrailYard {
    static constexpr int kDots = 30;
    test::TestWorld w;
    GameObject* player = w->create("player");
    GameObject* camera = w->create("camera");
    GameObject* destination = w->create("destination");
    GameObject* arrow = nullptr;
    GameObject* hud = nullptr;
    engine::Joystick* stick = nullptr;
    std::vector<GameObject*> dots;
    glm::vec3 corner{5.0f, 0.0f, 6.0f};
    bool past_corner = false;
    bool arrived = false;
    bool trail = true;  // off: no dots are shown

    explicit TrailYard(glm::vec3 goal = {0, 0, 12}, bool wall = true) {
        box("ground", {0, -0.5f, 0}, {200, 1, 200});
        if (wall) box("wall", {-1.5f, 1, 6}, {9.0f, 2, 0.4f});  // x from -6 to 3
        else corner = goal * 0.5f;
        player->set_tag("Player");
        auto* controller = player->add_component<engine::ThirdPersonController>();
        controller->camera = camera;
        game::ui_kit::mark(*player, ScreenRole::Character, "player")->local_size = {0.8f, 1.8f, 0.8f};
        camera->set_tag("MainCamera");
        camera->add_component<engine::Camera>();
        auto* follow = camera->add_component<engine::FollowCamera>();
        follow->target = player;
        follow->position_smoothing = 0.0f;

        const test::YardStick hud_stick = test::add_stick_and_signs(w, *player);
        hud = hud_stick.hud;
        stick = hud_stick.stick;
        destination->transform().set_position(goal);
        game::ui_kit::mark(*destination, ScreenRole::Marker, "destination")->local_size = {2.4f, 3.0f, 2.4f};
        arrow = w->create("arrow", player);
        arrow->transform().set_local_position({0, 2.3f, 0});
        engine::Accessible* seen = game::ui_kit::mark(*arrow, ScreenRole::Guide, "arrow");
        seen->points = true;
        seen->local_size = {0.3f, 0.1f, 0.9f};
        for (int i = 0; i < kDots; ++i) {
            GameObject* dot = w->create("dot");
            engine::Accessible* a = game::ui_kit::mark(*dot, ScreenRole::Guide, "trail");
            a->label = std::to_string(i + 1);
            a->local_size = {0.75f, 0.25f, 0.75f};
            dots.push_back(dot);
        }
        w->create("guide")->add_component<EveryFrame>()->f = [this] { lay(); };
        w.frame();
        w->service<autopilot::Autopilot>().set_seed(5);
    }
    void box(const char* name, glm::vec3 centre, glm::vec3 size) { test::yard_box(w, name, centre, size); }
    glm::vec3 at() const { return player->transform().position(); }
    void lay() {
        const glm::vec3 goal = destination->transform().position();
        arrow->transform().look_at(goal + glm::vec3(0, 2.3f, 0));
        if (!arrived && glm::length(glm::vec2(goal.x - at().x, goal.z - at().z)) < 1.0f) {
            arrived = true;
            hud->set_active(false);
        }
        past_corner = past_corner || glm::length(corner - at()) < 1.0f || at().z > corner.z;
        std::vector<glm::vec3> way{at()};
        if (!past_corner) way.push_back(corner);
        way.push_back(goal);
        float along = 1.0f;
        std::size_t leg = 0;
        float leg_start = 0.0f;
        for (GameObject* dot : dots) {
            while (leg + 1 < way.size() && along > leg_start + glm::length(way[leg + 1] - way[leg])) {
                leg_start += glm::length(way[leg + 1] - way[leg]);
                ++leg;
            }
            const bool shown = trail && !arrived && leg + 1 < way.size();
            dot->set_active(shown);
            if (shown)
                dot->transform().set_position(way[leg] + glm::normalize(way[leg + 1] - way[leg]) * (along - leg_start));
            along += 1.25f;
        }
    }
    // The stick's push now as the stick's axes (x right, y up the screen), or zero while not held.
    glm::vec2 push() {
        auto& pilot = w->service<autopilot::Autopilot>();
        const engine::ScreenNode* node = autopilot::shown_stick(w->service<engine::ScreenTree>());
        if (!node || !pilot.hand().held()) return glm::vec2(0.0f);
        const autopilot::StickPlace place = autopilot::stick_place(*node);
        const glm::vec2 d = pilot.hand().position() - place.centre;
        return {d.x, -d.y};
    }
};

TEST(Novice, FollowsTheTrailRoundAWallTheArrowPointsThrough) {
    TrailYard y;
    autopilot::use_walker(y.w->service<autopilot::Autopilot>(), autopilot::Walker::Novice);
    float most_right = 0.0f;
    ASSERT_TRUE(y.w.until([&] {
        most_right = std::max(most_right, y.at().x);
        return y.arrived;
    }, 60 * 30)) << "stopped at " << y.at().x << ", " << y.at().z;
    EXPECT_GT(most_right, 3.0f) << "round the wall's right end, where the trail goes";
    y.w.frames(10);
    EXPECT_FALSE(y.w->service<autopilot::Autopilot>().hand().held());
}

// It acts on what it saw 0.4 s ago, and its push wavers: 25 degrees of noise either way on a push
// it holds until the way shown has turned 20 degrees from it.
TEST(Novice, ReactsLateAndPushesUnsteadily) {
    TrailYard y({0, 0, 30}, false);
    auto& pilot = y.w->service<autopilot::Autopilot>();
    autopilot::use_walker(pilot, autopilot::Walker::Novice);
    y.w.seconds(0.3);
    EXPECT_FALSE(y.stick->touched()) << "before its reaction time";
    y.w.seconds(0.3);
    EXPECT_STREQ(pilot.current(), "novice");
    EXPECT_TRUE(y.stick->touched());
    float most = 0.0f, least = 180.0f;
    for (int i = 0; i < 60 * 4; ++i) {
        y.w.frame();
        const glm::vec2 p = y.push();
        if (p == glm::vec2(0.0f)) continue;
        const float off = std::abs(glm::degrees(std::atan2(p.x, p.y)));
        most = std::max(most, off);
        least = std::min(least, off);
    }
    EXPECT_LE(most, 46.0f);
    EXPECT_GT(most, 5.0f) << "no noise";
}

// With no trail and no arrow on screen, the edge pointer's side is the way to turn.
TEST(Novice, TurnsTowardsTheEdgePointerWhenNothingElseShows) {
    for (const char* side : {"left", "right"}) {
        SCOPED_TRACE(side);
        TrailYard y;
        y.trail = false;
        y.arrow->set_active(false);
        engine::RectTransform* badge = engine::create_ui_object(y.w.world(), "edge", y.hud, {100, 100}, {500, 0});
        game::ui_kit::mark(badge->game_object(), ScreenRole::Guide, "edge_pointer")->label = side;
        autopilot::use_walker(y.w->service<autopilot::Autopilot>(), autopilot::Walker::Novice);
        y.w.seconds(0.6);
        const glm::vec2 p = y.push();
        EXPECT_GT(std::string(side) == "left" ? -p.x : p.x, 0.5f * glm::length(p)) << p.x << ", " << p.y;
    }
}

// Nothing walks the child in this yard (no tap to go), so every tap leads nowhere: the tapper goes
// down its list, the marker first, the far end of the trail, nearer dots, then the arrow.
TEST(Tapper, TapsTheMarkerThenTheFarthestDotsThenTheArrowAndNeverTheStick) {
    TrailYard y({0, 0, 12}, false);
    auto& pilot = y.w->service<autopilot::Autopilot>();
    autopilot::use_walker(pilot, autopilot::Walker::Tapper);
    auto& screen = y.w->service<engine::ScreenTree>();
    const auto* tapper = pilot.player<autopilot::TapWalk>();
    ASSERT_NE(tapper, nullptr);
    std::vector<std::string> tapped;
    long long taps = 0;
    ASSERT_TRUE(y.w.until([&] {
        EXPECT_FALSE(y.stick->touched());
        if (pilot.hand().taps() == taps) return false;
        taps = pilot.hand().taps();
        // What is under the tap, as the frame before showed it.
        std::string what = "ground";
        for (const engine::ScreenNode* n : screen.all(ScreenRole::Guide))
            if (n->rect.contains(pilot.hand().position())) what = n->tag == "trail" ? "dot " + n->label : n->tag;
        if (const engine::ScreenNode* m = screen.first(ScreenRole::Marker, "destination"))
            if (glm::length(m->center() - pilot.hand().position()) < 1.0f) what = "marker";
        tapped.push_back(what);
        return tapped.size() == 8;
    }, 60 * 10));
    ASSERT_EQ(tapped.front(), "marker");
    EXPECT_EQ(tapped[1].rfind("dot ", 0), 0u) << tapped[1];
    EXPECT_GT(std::stoi(tapped[1].substr(4)), std::stoi(tapped[2].substr(4))) << "the farthest dot first, then nearer";
    EXPECT_NE(std::find(tapped.begin(), tapped.end(), "arrow"), tapped.end());
    EXPECT_EQ(tapper->taps(), 8);
}

}  // namespace
