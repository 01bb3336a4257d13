// The guidance arrow on a small navigation mesh.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "game/core/arrow.h"
#include "tests/support/test_world.h"

namespace {

// Each test gets a flat walkable floor, an anchor the arrow should ride on and a target to point
// at. The arrow starts without a target, so a test decides when it begins to work.
class ArrowOnGround : public ::testing::Test {
protected:
    test::TestWorld w;
    engine::GameObject* anchor = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* holder = nullptr;
    game::Arrow* arrow = nullptr;

    void SetUp() override {
        // The box is 1 high and centred half a unit down, which puts its top at y = 0. It must
        // exist before the mesh is built from it.
        w->create("Ground")->add_component<engine::NavMeshSource>(engine::NavArea::Walkable, glm::vec3(40, 1, 40),
                                                                   glm::vec3(0, -0.5f, 0));
        ASSERT_TRUE(w->service<engine::NavMesh>().build());
        anchor = w->create("Anchor");
        anchor->transform().set_position({3.0f, 0.0f, 0.0f});
        target = w->create("Destination");
        target->transform().set_position({-6.0f, 0.0f, 12.0f});
        holder = w->create("Arrow");
        holder->add_component<engine::NavMeshAgent>()->speed = 0.0f;  // only the arrow's own steps move it
        arrow = holder->add_component<game::Arrow>();
        arrow->pos = anchor;
    }
};

TEST_F(ArrowOnGround, FindsItsAgentAndWaitsForATarget) {
    EXPECT_EQ(arrow->Agent.get(), holder->get_component<engine::NavMeshAgent>());
    // The anchor is 3 units away, so an arrow that followed it without a target would have left
    // the origin by now.
    w.frames(3);
    EXPECT_EQ(holder->transform().position(), glm::vec3(0.0f));
}

TEST_F(ArrowOnGround, CatchesUpHalfAUnitAFrameAndPointsAlongThePath) {
    arrow->Target = target;
    // The gap is 3 units at 0.5 a frame: x is 0.5 after one frame, 2.5 after five and 3.0 after
    // the sixth.
    w.frame();
    EXPECT_NEAR(holder->transform().position().x, 0.5f, 1e-5f);
    w.frames(4);
    EXPECT_NEAR(holder->transform().position().x, 2.5f, 1e-5f);
    w.frame();  // the last 0.5 lands on the anchor exactly
    EXPECT_EQ(holder->transform().position(), anchor->transform().position());
    // Only 0.2 away, less than one step, so a full step would overshoot.
    anchor->transform().set_position({3.2f, 0.0f, 0.0f});
    w.frame();  // closer than a step: straight onto it
    EXPECT_EQ(holder->transform().position(), anchor->transform().position());
    w.frames(2);
    const glm::vec3 to_target = glm::normalize(target->transform().position() - holder->transform().position());
    // More than 0.99 allows about 8 degrees between the arrow and the straight line to the target,
    // which is the path on an open floor.
    EXPECT_GT(glm::dot(holder->transform().forward(), to_target), 0.99f);
    const glm::vec3 planned = holder->get_component<engine::NavMeshAgent>()->destination();
    EXPECT_NEAR(planned.x, -6.0f, 1e-4f);
    EXPECT_NEAR(planned.z, 12.0f, 1e-4f);
}

TEST_F(ArrowOnGround, HoversLevelAboveTheFloorPath) {
    // Held high above the floor its path runs on, it still points flat along the way.
    anchor->transform().set_position({0.0f, 2.35f, 0.0f});
    // Starting on the anchor leaves no catching up to do, so only the direction is tested. The
    // base offset equals the height, which keeps the agent's path on the floor below.
    holder->transform().set_position({0.0f, 2.35f, 0.0f});
    holder->get_component<engine::NavMeshAgent>()->base_offset = 2.35f;
    target->transform().set_position({-1.0f, 0.0f, 2.0f});
    arrow->Target = target;
    w.frames(3);
    const glm::vec3 f = holder->transform().forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    const glm::vec3 flat = glm::normalize(glm::vec3(-1.0f, 0.0f, 2.0f));
    EXPECT_GT(glm::dot(f, flat), 0.99f);
}

}  // namespace
