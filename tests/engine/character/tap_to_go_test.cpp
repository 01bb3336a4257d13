#include "engine/character/tap_to_go.h"
#include "engine/core/screen.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source.h"
#include "tests/engine/character/character_fixture.h"

namespace {

using namespace character_test;

// The yard seen from above and behind, a block across the way to the place tapped, and the stick.
struct TapYard : Yard {
    engine::ThirdPersonInput* steer = player->add_component<engine::ThirdPersonInput>();
    engine::TapToGo* tap = player->add_component<engine::TapToGo>();
    Stick stick{w};
    std::vector<glm::vec3> walks;
    const glm::vec3 place{0.0f, 0.0f, 8.0f};

    TapYard() {
        steer->joystick = stick.joystick;
        w->find("ground")->add_component<engine::NavMeshSource>(engine::NavArea::Walkable, glm::vec3(200, 1, 200));
        solid_box(w, "block", {0, 1, 4}, {6, 2, 1})
            ->game_object()
            .add_component<engine::NavMeshSource>(engine::NavArea::Obstacle, glm::vec3(6, 2, 1));
        EXPECT_TRUE(w->service<engine::NavMesh>().build());
        camera->transform().set_position({0, 14, -8});
        camera->transform().look_at({0, 0, 0});  // the place and the block above the stick on screen
        tap->on_walk.add([this](glm::vec3 to) { walks.push_back(to); });
        w.frame();
    }
    glm::vec2 on_screen(glm::vec3 p) {
        const glm::vec3 s = camera->get_component<engine::Camera>()->world_to_screen(p, w->service<engine::Screen>().size);
        return {s.x, s.y};
    }
};

// A tap on the ground walks round the block to the place along the navigation path, at the
// character's own walking speed; a push on the stick takes over at once.
TEST(TapToGo, ATapOnTheGroundWalksThereAlongThePathAndTheStickTakesOver) {
    TapYard y;
    ASSERT_LT(y.on_screen(y.place).y, Stick::centre.y - 100.0f);
    y.input().tap(y.on_screen(y.place));
    y.w.frames(2);
    ASSERT_TRUE(y.tap->walking());
    ASSERT_EQ(y.walks.size(), 1u);
    EXPECT_LT(glm::distance(y.walks[0], y.place), 0.3f);
    EXPECT_GE(y.tap->path().size(), 2u) << "round the block, not through it";
    y.w.frames(30);
    EXPECT_NEAR(y.controller->speed(), y.controller->walk_speed, 0.2f);
    ASSERT_TRUE(y.w.until([&] { return !y.tap->walking(); }, 60 * 15));
    EXPECT_LT(glm::length(glm::vec2(y.at().x - y.place.x, y.at().z - y.place.z)), 0.5f);
    y.w.frames(10);
    EXPECT_LT(y.controller->speed(), 0.05f) << "stops there";

    // Walking back, the child pushes the stick to the right: the walk ends and the stick steers.
    y.input().tap(y.on_screen({6, 0, -2}));
    y.w.frames(20);
    ASSERT_TRUE(y.tap->walking());
    y.input().feed_pointer_press(Stick::centre);
    y.input().feed_pointer_move(Stick::centre + glm::vec2(100, 0));
    y.w.frames(2);
    EXPECT_FALSE(y.tap->walking());
    const glm::vec3 from = y.at();
    y.w.seconds(0.5);
    EXPECT_GT(glm::dot(glm::normalize(y.at() - from), glm::vec3(1, 0, 0)), 0.95f) << "the stick's way";
    EXPECT_EQ(y.walks.size(), 2u) << "the press on the stick is no tap";
}

// Nothing walks for a tap the UI takes, a long press, or a tap on a wall's side.
TEST(TapToGo, TapsThatDoNotWalk) {
    TapYard y;
    y.input().tap(Stick::centre);  // the stick is a UI control
    y.w.frames(3);
    y.input().feed_pointer_press(y.on_screen(y.place));
    y.w.seconds(1.0);  // held, not tapped
    y.input().feed_pointer_release(y.on_screen(y.place));
    y.w.frames(3);
    const glm::vec2 face = y.on_screen({2.5f, 1.0f, 3.5f});  // the block's face towards the camera
    ASSERT_GT(glm::length(face - Stick::centre), 150.0f) << "away from the stick";
    glm::vec3 to;
    EXPECT_TRUE(y.tap->target_at(y.on_screen(y.place), to)) << "the ground there would walk";
    y.input().tap(face);
    y.w.frames(3);
    EXPECT_TRUE(y.walks.empty());
    EXPECT_FALSE(y.tap->walking());
}

}  // namespace
