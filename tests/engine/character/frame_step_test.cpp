// The same day at any frame step: a child pushed into a wall corner past a thin trigger, the follow
// camera it walks by, and a navigation agent going round a block, played at 120 to 10 frames a
// second. Frames longer than the world's longest tick are played as ticks of it, so those days are
// the 60-a-second day; at 120 a second the steps are shorter still and the day differs only by what
// the integration of shorter steps gives.
#include <string>
#include <vector>

#include "engine/character/follow_camera.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/contact_listener.h"
#include "tests/engine/character/character_fixture.h"

namespace {

using namespace character_test;

struct Gate : engine::Component, engine::ContactListener {
    int enters = 0, exits = 0;
    void on_trigger_enter(engine::Collider&) override { ++enters; }
    void on_trigger_exit(engine::Collider&) override { ++exits; }
};

// What the day looks like at one moment.
struct Moment {
    double time;
    glm::vec3 child, camera, walker;
    float yaw;
    int gate_enters, gate_exits;
};

struct Corner {
    test::TestWorld w;
    engine::GameObject* camera = w->create("camera");
    engine::GameObject* child = w->create("child");
    engine::FollowCamera* follow = nullptr;
    engine::ThirdPersonController* controller = nullptr;
    engine::NavMeshAgent* walker = nullptr;
    Gate* gate = nullptr;

    explicit Corner(float step) : w(step) {
        solid_box(w, "ground", {0, -0.5f, 0}, {200, 1, 200});
        solid_box(w, "north wall", {0, 1.5f, 6.5f}, {20, 3, 1});
        solid_box(w, "east wall", {4.5f, 1.5f, 0}, {1, 3, 20});
        engine::BoxCollider* strip = solid_box(w, "gate", {1, 1.1f, 3}, {4, 2, 0.1f});  // clear of ground and walls
        strip->is_trigger = true;
        gate = strip->game_object().add_component<Gate>();

        camera->add_component<engine::Camera>();
        follow = camera->add_component<engine::FollowCamera>();
        follow->target = child;
        // The stick pushes along the world's axes (a view that stands still), so the way to the
        // corner does not hang on how the follow camera swings.
        controller = child->add_component<engine::ThirdPersonController>();
        controller->camera = w->create("still view");

        // The walker's yard lies apart from the child's: a block between its start and its goal.
        auto nav_box = [&](const char* name, engine::NavArea area, glm::vec3 centre, glm::vec3 size) {
            engine::GameObject* o = w->create(name);
            o->transform().set_position(centre);
            o->add_component<engine::NavMeshSource>(area, size);
        };
        nav_box("walker ground", engine::NavArea::Walkable, {-40, -0.5f, 0}, {30, 1, 30});
        nav_box("walker block", engine::NavArea::Obstacle, {-40, 1, 0}, {4, 2, 8});
        EXPECT_TRUE(w->service<engine::NavMesh>().build());
        engine::GameObject* body = w->create("walker");
        body->transform().set_position({-48, 0, 0});
        walker = body->add_component<engine::NavMeshAgent>();
        walker->set_destination({-32, 0, 0});
    }

    // Plays `seconds` of game time pushing the stick forward and to the right, noting the day every
    // 0.2 s (a whole number of frames at each step played).
    std::vector<Moment> play(double seconds) {
        std::vector<Moment> out;
        controller->set_move({0.5f, 0.85f});
        double next = 0.2;
        while (w->time().time < seconds - 1e-6) {
            w.frame();
            if (w->time().time < next - 1e-6) continue;
            out.push_back({w->time().time, child->transform().position(), camera->transform().position(),
                           walker->transform().position(), child->transform().euler_angles().y, gate->enters,
                           gate->exits});
            next += 0.2;
        }
        return out;
    }
};

std::string where(glm::vec3 p) { return std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z); }

// `m` against the 60-a-second day `at_60`, moment by moment.
void expect_alike(const std::vector<Moment>& m, const std::vector<Moment>& at_60) {
    ASSERT_EQ(m.size(), at_60.size());
    for (std::size_t i = 0; i < m.size(); ++i) {
        SCOPED_TRACE("at " + std::to_string(at_60[i].time) + " s");
        EXPECT_NEAR(m[i].time, at_60[i].time, 1e-6);
        EXPECT_LE(glm::distance(m[i].child, at_60[i].child), 1e-5f)
            << where(m[i].child) << " / " << where(at_60[i].child);
        EXPECT_LE(glm::distance(m[i].camera, at_60[i].camera), 1e-5f)
            << where(m[i].camera) << " / " << where(at_60[i].camera);
        EXPECT_LE(glm::distance(m[i].walker, at_60[i].walker), 1e-5f)
            << where(m[i].walker) << " / " << where(at_60[i].walker);
        EXPECT_NEAR(m[i].yaw, at_60[i].yaw, 1e-3f);
        EXPECT_EQ(m[i].gate_enters, at_60[i].gate_enters);
        EXPECT_EQ(m[i].gate_exits, at_60[i].gate_exits);
    }
}

TEST(FrameStep, TheChildTheCameraTheContactsAndAWalkerDoTheSameAtAnyStep) {
    Corner at_60(1.0f / 60.0f);
    const std::vector<Moment> day = at_60.play(6.0);
    // The day itself: through the gate once, into the corner and held there, the walker round the block.
    ASSERT_FALSE(day.empty());
    const Moment& end = day.back();
    EXPECT_EQ(end.gate_enters, 1);
    EXPECT_EQ(end.gate_exits, 1);
    EXPECT_GT(end.child.z, 5.0f);
    EXPECT_GT(end.child.x, 3.0f);
    EXPECT_LT(glm::distance(end.child, day[day.size() - 5].child), 1e-3f) << "held in the corner";
    EXPECT_LT(glm::distance(glm::vec2(end.walker.x, end.walker.z), glm::vec2(-32, 0)), 0.1f);

    // Played as ticks of 1/60 s: the same day throughout.
    for (const int per_second : {30, 20, 15, 10}) {
        SCOPED_TRACE(std::to_string(per_second) + " frames a second");
        Corner c(1.0f / static_cast<float>(per_second));
        EXPECT_EQ(c.w->ticks_for(c.w.step()), 60 / per_second);
        expect_alike(c.play(6.0), day);
    }

    // Shorter steps than the tick: the same ending.
    Corner fine(1.0f / 120.0f);
    EXPECT_EQ(fine.w->ticks_for(fine.w.step()), 1);
    const Moment fine_end = fine.play(6.0).back();
    EXPECT_LT(glm::distance(fine_end.child, end.child), 0.01f) << where(fine_end.child) << " / " << where(end.child);
    // The camera stops coming round on the frame the child is seen to stand, which a finer step can
    // see up to a step earlier: that much of its swing (under 2 degrees) may differ.
    EXPECT_LT(glm::distance(fine_end.camera, end.camera), 0.2f)
        << where(fine_end.camera) << " / " << where(end.camera);
    EXPECT_LT(glm::distance(fine_end.walker, end.walker), 0.01f)
        << where(fine_end.walker) << " / " << where(end.walker);
    EXPECT_EQ(fine_end.gate_enters, 1);
    EXPECT_EQ(fine_end.gate_exits, 1);
}

}  // namespace
