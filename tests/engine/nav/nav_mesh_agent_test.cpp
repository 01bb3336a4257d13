#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/rounding.h"
#include "tests/engine/nav/nav_fixture.h"

namespace {

using engine::NavMeshAgent;
using engine::NavPathStatus;
using engine::round_half_even;

// The game's own arrival rule.
bool arrived(const NavMeshAgent& a) {
    return !a.path_pending() && round_half_even(a.remaining_distance()) <= round_half_even(a.stopping_distance) &&
           (!a.has_path() || a.velocity() == glm::vec3(0.0f));
}

// Sets its destination every frame and checks arrival right after, as the game's walkers do.
struct Walker : engine::Component {
    glm::vec3 target{0.0f};
    long long arrived_frame = -1;
    void update() override {
        auto* agent = game_object().get_component<NavMeshAgent>();
        if (!agent->is_active_and_enabled()) return;
        agent->set_destination(target);
        if (arrived_frame < 0 && arrived(*agent)) arrived_frame = world().time().frame_count;
    }
};

struct AgentTest : test::NavFixture {
    engine::GameObject* body = nullptr;
    NavMeshAgent* agent = nullptr;
    void SetUp() override {
        ASSERT_TRUE(nav.build());
        body = w->create("walker");
        body->transform().set_position(west);
        agent = body->add_component<NavMeshAgent>();
    }
    glm::vec3 pos() const { return body->transform().position(); }
};

TEST_F(AgentTest, WalksAroundTheBlockToItsTargetAndReportsArrival) {
    agent->stopping_distance = 0.4f;
    auto* walker = body->add_component<Walker>();
    walker->target = east;
    bool turned_with_motion = false;
    float top_speed = 0;
    ASSERT_TRUE(w.until([&] {
        EXPECT_FALSE(block_box().contains(pos(), 0.2f)) << pos().x << "," << pos().z;
        top_speed = std::max(top_speed, glm::length(agent->velocity()));
        if (glm::length(agent->velocity()) > 1.0f && glm::dot(body->transform().forward(), glm::normalize(agent->velocity())) > 0.99f)
            turned_with_motion = true;
        return walker->arrived_frame >= 0;
    }, 60 * 20));
    EXPECT_LT(glm::distance(pos(), east), 0.5f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(top_speed, agent->speed, 0.01f);
    EXPECT_TRUE(turned_with_motion);
    // Arrived agents stay put while the destination is set again every frame.
    const glm::vec3 at = pos();
    w.frames(30);
    EXPECT_EQ(pos(), at);
    EXPECT_FALSE(agent->path_pending());
}

TEST_F(AgentTest, PathIsPendingUntilTheAnimationPhaseThenSteersForTheNextCorner) {
    agent->speed = 0.0f;  // stays at the start: the plan is all we look at
    ASSERT_TRUE(agent->set_destination(east));
    EXPECT_TRUE(agent->path_pending());
    EXPECT_TRUE(std::isinf(agent->remaining_distance()));
    EXPECT_FALSE(arrived(*agent));
    w.frame();
    EXPECT_FALSE(agent->path_pending());
    ASSERT_TRUE(agent->has_path());
    EXPECT_EQ(agent->path_status(), NavPathStatus::Complete);
    const auto corners = nav.find_path(west, east);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(glm::distance(agent->steering_target(), corners[1]), 1e-3f);
    const engine::NavPath path{NavPathStatus::Complete, corners};
    EXPECT_NEAR(agent->remaining_distance(), path.length(), 0.05f);

    // Moved by someone else (the guidance arrow follows the child): planned again from there.
    body->transform().set_position({0, 0, 10});
    w.frame();
    EXPECT_EQ(agent->path_corners().size(), 1u);  // nothing in the way from up there
    EXPECT_LT(glm::distance(agent->steering_target(), agent->destination()), 1e-3f);

    // Walking: the steering target moves on once the corner is passed.
    body->transform().set_position(west);
    agent->speed = 3.5f;
    w.frame();
    const glm::vec3 first = agent->steering_target();
    ASSERT_TRUE(w.until([&] { return glm::distance(agent->steering_target(), first) > 0.1f; }, 60 * 10));
    EXPECT_LT(glm::distance(pos(), first), 0.1f);
}

TEST_F(AgentTest, DisabledAgentStopsWhereItIs) {
    for (bool by_object : {false, true}) {
        body->transform().set_position(west);
        ASSERT_TRUE(agent->set_destination(east));
        w.frames(40);
        ASSERT_GT(glm::length(agent->velocity()), 0.5f);
        if (by_object)
            body->set_active(false);
        else
            agent->set_enabled(false);
        const glm::vec3 at = pos();
        w.frames(30);
        EXPECT_EQ(pos(), at) << by_object;
        EXPECT_EQ(agent->velocity(), glm::vec3(0.0f)) << by_object;
        EXPECT_FALSE(agent->has_path()) << by_object;
        EXPECT_FALSE(agent->set_destination(east)) << by_object;
        body->set_active(true);
        agent->set_enabled(true);
    }
}

TEST_F(AgentTest, TimeScaleZeroAndIsStoppedHoldTheAgent) {
    ASSERT_TRUE(agent->set_destination(east));
    w.frames(20);
    w->time().time_scale = 0.0f;
    glm::vec3 at = pos();
    w.frames(30);
    EXPECT_EQ(pos(), at);
    EXPECT_TRUE(agent->has_path());
    w->time().time_scale = 1.0f;
    w.frames(5);
    EXPECT_GT(glm::distance(pos(), at), 0.1f);

    agent->is_stopped = true;
    w.frame();
    at = pos();
    w.frames(30);
    EXPECT_EQ(pos(), at);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent->has_path());
    agent->is_stopped = false;
    EXPECT_TRUE(w.until([&] { return arrived(*agent); }, 60 * 20));
}

TEST_F(AgentTest, UnreachableAndOffMeshDestinations) {
    // Off the mesh: refused, nothing changes.
    EXPECT_FALSE(agent->set_destination({0, 0, 100}));
    EXPECT_FALSE(agent->path_pending());
    w.frames(10);
    EXPECT_EQ(pos(), west);

    // On the unconnected island: walks to the nearest reachable point and stops there.
    ASSERT_TRUE(agent->set_destination({40, 0, 0}));
    w.frame();
    EXPECT_EQ(agent->path_status(), NavPathStatus::Partial);
    ASSERT_TRUE(w.until([&] { return arrived(*agent); }, 60 * 20));
    EXPECT_NEAR(pos().x, 15.0f - 0.4f, 0.4f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));

    // An agent placed far from the mesh finds no path and says so once.
    engine::LogCapture logs;
    body->transform().set_position({0, 0, 100});
    ASSERT_TRUE(agent->set_destination(west));
    w.frames(3);
    EXPECT_FALSE(agent->has_path());
    EXPECT_EQ(agent->path_status(), NavPathStatus::Invalid);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("walker", engine::LogLevel::Error));

    // warp puts it back on the mesh.
    EXPECT_FALSE(agent->warp({0, 0, 100}));
    ASSERT_TRUE(agent->warp({-10, 3, -10}));
    EXPECT_NEAR(pos().y, 0.0f, 0.15f);
    EXPECT_FALSE(agent->has_path());
}

TEST_F(AgentTest, TheSameTargetOnARebuiltMeshIsLookedUpOnTheNewMesh) {
    // A target on open ground is kept as it is; with the block moved onto it and the mesh built
    // again, the same target asked for again is no longer on the mesh: refused or moved off it.
    const glm::vec3 target{0, 0, 12};
    ASSERT_TRUE(agent->set_destination(target));
    EXPECT_LT(glm::distance(agent->destination(), target), 0.2f);
    ASSERT_TRUE(agent->set_destination(target));
    block->transform().set_position({0, 1, 12});
    ASSERT_TRUE(nav.build());
    const bool kept = agent->set_destination(target);
    EXPECT_TRUE(!kept || glm::distance(agent->destination(), target) > 1.0f) << kept;
}

TEST(AgentWithoutMesh, RefusesDestinations) {
    test::TestWorld w;
    auto* agent = w->create("lost")->add_component<NavMeshAgent>();
    EXPECT_FALSE(agent->set_destination({1, 0, 1}));
    w.frames(3);
    EXPECT_FALSE(agent->has_path());
    EXPECT_EQ(agent->remaining_distance(), 0.0f);
}

}  // namespace
