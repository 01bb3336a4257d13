/*
 * Sends a runner over a nav mesh along a three-point route and checks the order of its targets,
 * the clip it plays and that it stays at the last one. The fixture builds the ground and its mesh
 * first, then the runner with agent and clips, and fills the route last; the test reads the
 * runner's index and distances after each frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animation.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "game/props/foottofnished.h"
#include "tests/support/test_world.h"

namespace {

using engine::GameObject;

// A runner on a 30 x 30 m ground, its route three points round a square.
struct Route {
    test::TestWorld w;
    GameObject* runner = nullptr;
    game::FOOTTOFNISHED* run = nullptr;
    engine::Animation* clips = nullptr;
    const std::vector<glm::vec3> points{{-8.0f, 0.0f, 6.0f}, {6.0f, 0.0f, 6.0f}, {6.0f, 0.0f, -4.0f}};

    Route() {
        GameObject* ground = w->create("Ground");
        ground->transform().set_position({0.0f, -0.5f, 0.0f});
        ground->add_component<engine::NavMeshSource>(engine::NavArea::Walkable, glm::vec3(30.0f, 1.0f, 30.0f));
        EXPECT_TRUE(w->service<engine::NavMesh>().build());
        runner = w->create("Runner");
        runner->transform().set_position({-8.0f, 0.0f, -8.0f});
        auto* agent = runner->add_component<engine::NavMeshAgent>();
        agent->speed = 6.0f;
        clips = runner->add_component<engine::Animation>();
        clips->play_automatically = false;
        clips->add_clip(engine::AnimationClip("Running", 0.4f, engine::WrapMode::Loop));
        clips->add_clip(engine::AnimationClip("Idle", 1.0f, engine::WrapMode::Loop));
        run = runner->add_component<game::FOOTTOFNISHED>();
        for (const glm::vec3& p : points) {
            GameObject* o = w->create("Point");
            // The route is filled after the component is added but before the first frame is run.
            o->transform().set_position(p);
            run->poses.emplace_back(o);
        }
    }
    float from(int point) const {
        return glm::distance(runner->transform().position(), points[static_cast<std::size_t>(point)]);
    }
};

TEST(FOOTTOFNISHED, RunsItsRouteInOrderThenStandsIdleAtTheThirdPointForGood) {
    Route r;
    // Holds the starting index and grows only on a change, so a skipped or repeated target gives a
    // list other than 0, 1, 2.
    std::vector<int> order{r.run->AA};
    std::vector<float> closest(3, 1e9f);
    for (int i = 0; i < 60 * 15; ++i) {
        r.w.frame();
        if (r.run->AA != order.back()) order.push_back(r.run->AA);
        for (std::size_t p = 0; p < 3; ++p) closest[p] = std::min(closest[p], r.from(static_cast<int>(p)));
        // On the last leg the runner may be running or already idle, so the clip is checked per
        // frame only before index 2.
        if (r.run->AA < 2) {
            EXPECT_EQ(r.clips->current(), "Running") << "frame " << i;
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (float d : closest) EXPECT_LT(d, 0.5f) << "reached every point";
    EXPECT_EQ(r.clips->current(), "Idle");
    EXPECT_LT(r.from(2), 0.5f);

    const glm::vec3 stood = r.runner->transform().position();
    r.w.seconds(10.0);
    EXPECT_EQ(r.run->AA, 2) << "the route is never restarted";
    // Exact equality: ten seconds of standing may not shift it at all.
    EXPECT_EQ(r.runner->transform().position(), stood);
    EXPECT_EQ(r.clips->current(), "Idle");
    EXPECT_EQ(r.run->A, r.points[2]);
}

}  // namespace
