// The guidance arrow as a child sees it: rendered offscreen under the school's sun, and over the
// child walking the first errand of level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <glm/glm.hpp>

#include "autopilot/autopilot.h"
#include "engine/camera/camera.h"
#include "engine/character/follow_camera.h"
#include "engine/core/screen.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/screen_tree.h"
#include "game/core/guidance_arrow.h"
#include "game/core/transcript.h"
#include "game/school/main_game_maganer.h"
#include "game/start/session.h"
#include "tests/engine/render/offscreen_suite.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

struct View {
    const char* name;
    glm::vec3 eye;  // in the arrow's frame: +z the way it points
};

// Behind: the follow camera's place seen from the arrow over the child's head (a little below it and
// 4.7 behind). Front: the camera after the child turns round. Side and above: a parent looking on.
const View kViews[] = {{"behind", {0.0f, -0.15f, -4.7f}},
                       {"front", {0.0f, -0.15f, 4.7f}},
                       {"side", {4.5f, 0.3f, 0.0f}},
                       {"above", {0.0f, 4.5f, -0.8f}}};

class ArrowLook : public test::OffscreenSuite {
protected:
    static constexpr int W = 320, H = 240;
    ArrowLook() : OffscreenSuite(W, H) {}
    void SetUp() override {
        OffscreenSuite::SetUp();
        if (IsSkipped()) return;
        auto* sun = w->create("Sun");
        sun->transform().set_euler_angles({50.0f, -30.0f, 0.0f});  // as over the school
        sun->add_component<engine::DirectionalLight>();
        cam = w->create("Main Camera");
        cam->set_tag("MainCamera");
        cam->add_component<engine::Camera>();
        child = w->create("Child");
        anchor = w->create("ArrowAnchor", child);
        anchor->transform().set_local_position({0.0f, 2.0f, 0.0f});
        arrow = game::build_guidance_arrow(w.world(), child, anchor);
        w.frame();
    }

    // Share of the arrow's pixels that are bright, and how many pixels it covers, seen from `eye`
    // (in the arrow's frame) with the arrow turned to `yaw`.
    struct Seen {
        int pixels = 0;
        float bright = 0.0f;
    };
    Seen look(const View& v, float yaw) {
        child->transform().set_euler_angles({0.0f, yaw, 0.0f});
        const glm::vec3 at = arrow->transform().position();
        cam->transform().set_position(at + child->transform().transform_direction(v.eye));
        cam->transform().look_at(at);
        w.frame();  // the arrow turns its face to the camera as it moves
        arrow->set_active(false);
        const engine::Bitmap empty = shots_->capture(w.world(), W, H);
        arrow->set_active(true);
        const engine::Bitmap full = shots_->capture(w.world(), W, H);
        Seen s;
        int bright = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const auto* a = empty.pixel(x, y);
                const auto* b = full.pixel(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 12) continue;
                ++s.pixels;
                bright += std::max({b[0], b[1], b[2]}) >= 170;
            }
        s.bright = s.pixels ? float(bright) / float(s.pixels) : 0.0f;
        return s;
    }

    engine::GameObject* cam = nullptr;
    engine::GameObject* child = nullptr;
    engine::GameObject* anchor = nullptr;
    engine::GameObject* arrow = nullptr;
};

// Whichever way it points, much of what it shows is bright: from behind (where the follow camera
// mostly is), from the front, from the side and from above. The rest is its dark outline, which on
// a shape this small is close to half of its pixels.
TEST_F(ArrowLook, BrightFromBehindTheSideAndAboveWhicheverWayItPoints) {
    for (const View& v : kViews)
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const Seen s = look(v, yaw);
            SCOPED_TRACE(std::string(v.name) + " at " + std::to_string(int(yaw)) + " degrees");
            EXPECT_GT(s.pixels, 400) << "the arrow is seen";
            EXPECT_GE(s.bright, 0.45f);
        }
}

// The arrow over a walking child, as the follow camera shows it from its place behind (not held in
// by a wall): whole on screen, clear of the child (at most a sliver of its box over the child's box),
// and pointing level.
TEST(ArrowOverTheChild, SeenWholeAndLevelOnTheWayToTheFirstRoom) {
    test::TempDir dir{"arrow_view"};
    test::TestWorld w;
    game::SessionOptions options;
    options.data_dir = dir.path;
    options.level = 1;
    game::start_session(w.world(), options);
    w->service<autopilot::Autopilot>().set_seed(1);
    auto& transcript = w->service<game::Transcript>();
    ASSERT_TRUE(w.until([&] { return transcript.count("errand") > 0; }, 60 * 60));
    engine::GameObject* camera = w->find("FollowCamera");
    ASSERT_NE(camera, nullptr);
    const auto* follow = camera->get_component<engine::FollowCamera>();
    const game::MainGameMaganer* main = game::MainGameMaganer::find(w.world());
    ASSERT_TRUE(main && main->Player);
    auto& screen = w->service<engine::ScreenTree>();
    const glm::vec2 size = w->service<engine::Screen>().size;
    int looked = 0;
    float worst = 0.0f;
    while (w->time().time < 120.0) {
        w.seconds(0.25);
        if (transcript.count("arrive") > 0) break;
        const glm::vec3 back = camera->transform().position() - main->Player->transform().position();
        if (glm::length(glm::vec2(back.x, back.z)) < 0.95f * follow->distance) continue;
        const engine::ScreenNode* child = screen.first(engine::ScreenRole::Character, "player");
        ASSERT_NE(child, nullptr) << "on screen at " << w->time().time << " s";
        const engine::ScreenNode* arrow = screen.first(engine::ScreenRole::Guide, "arrow");
        ASSERT_NE(arrow, nullptr) << "on screen at " << w->time().time << " s";
        ++looked;
        const engine::Rect a = arrow->rect, c = child->rect;
        EXPECT_TRUE(a.min.x >= 0.0f && a.min.y >= 0.0f && a.max().x <= size.x && a.max().y <= size.y)
            << "whole at " << w->time().time << " s";
        const glm::vec2 over = glm::max(glm::min(a.max(), c.max()) - glm::max(a.min, c.min), glm::vec2(0.0f));
        worst = std::max(worst, over.x * over.y / (a.size.x * a.size.y));
        EXPECT_NEAR(arrow->object->transform().forward().y, 0.0f, 1e-3f) << "level at " << w->time().time << " s";
    }
    EXPECT_GE(looked, 40) << "most of the walk was seen from behind";
    EXPECT_LE(worst, 0.2f) << "share of the arrow's box over the child's";
}

}  // namespace
