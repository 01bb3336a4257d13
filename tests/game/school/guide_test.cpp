// The guide on the school's stand-in scene with a navigation mesh: the trail along the arrow's path,
// the help for a child who gets no closer, and what the screen tree shows of both.
#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/ui/screen_tree.h"
#include "game/school/guide.h"
#include "tests/game/school/school_fixture.h"

namespace {

using school_test::destination_position;

// Level 1's first errand, class A, 40 units ahead of the child, with a wall across the way so the
// path bends round its end.
class GuideOnGround : public school_test::SchoolDay {
protected:
    engine::Ref<game::Guide> guide;
    engine::Ref<GameObject> camera;

    void SetUp() override {
        SchoolDay::SetUp();
        prefs().set_int(game::keys::SelectedLevel, 1);
        prefs().set_int(game::keys::SelectedPlayer, 0);
        prefs().set_int(game::keys::FromNext, 1);
        ASSERT_EQ(w.load_scene("school", [this](engine::World& world) { build_with_ground(world); }), 2);
        w.frames(2);  // the arrow's first path is planned in the Animation phase
    }

    void build_with_ground(engine::World& world) {
        world.create("Ground")->add_component<engine::NavMeshSource>(engine::NavArea::Walkable, glm::vec3(120, 1, 120),
                                                                      glm::vec3(0, -0.5f, 20));
        GameObject* wall = world.create("Wall");
        wall->transform().set_position({4.0f, 1.0f, 20.0f});
        wall->add_component<engine::NavMeshSource>(engine::NavArea::Obstacle, glm::vec3(20, 2, 1));
        ASSERT_TRUE(world.service<engine::NavMesh>().build());
        build(world);
        // The stand-in's arrow rides on the child's origin; the guide reads its agent's path.
        auto* agent = arrow_holder->add_component<engine::NavMeshAgent>();
        agent->speed = 0.0f;
        arrow_holder->get_component<game::Arrow>()->Agent = agent;
        auto* cam = cam0->add_component<engine::Camera>();
        cam0->set_tag("MainCamera");
        camera = &cam->game_object();
        look_from_behind();
        guide = game::build_guide(world, &main(), joystick.get())->get_component<game::Guide>();
    }

    void look_from_behind() {
        camera->transform().set_position(player->transform().position() + glm::vec3(0.0f, 3.0f, -5.0f));
        camera->transform().look_at(player->transform().position() + glm::vec3(0.0f, 0.0f, 10.0f));
    }

    std::vector<GameObject*> shown_dots() {
        std::vector<GameObject*> out;
        for (auto& d : guide->dots)
            if (d->active_self()) out.push_back(d.get());
        return out;
    }

    std::vector<const engine::ScreenNode*> on_screen(const char* tag) {
        auto& tree = w->service<engine::ScreenTree>();
        tree.invalidate();
        return tree.all(engine::ScreenRole::Guide, tag);
    }

    std::size_t helps(const char* kind) {
        std::size_t n = 0;
        for (const auto* e : events("help")) n += e->text("kind") == kind;
        return n;
    }
};

// The distance from `p` to the polyline `way`, on the ground.
float off_the_way(glm::vec3 p, const std::vector<glm::vec3>& way) {
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        const glm::vec2 a(way[i].x, way[i].z), b(way[i + 1].x, way[i + 1].z), q(p.x, p.z);
        const float t = std::clamp(glm::dot(q - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::length(q - (a + t * (b - a))));
    }
    return best;
}

TEST_F(GuideOnGround, TheTrailFollowsTheBentPathEvenlyAndGoesOnArrival) {
    const auto* agent = arrow_holder->get_component<engine::NavMeshAgent>();
    std::vector<glm::vec3> way = agent->path_corners();
    ASSERT_GE(way.size(), 2u) << "the wall bends the path";
    way.insert(way.begin(), player->transform().position());

    std::vector<GameObject*> dots = shown_dots();
    ASSERT_EQ(static_cast<int>(dots.size()), guide->shown_dots());
    // Round the wall's end the way is longer than the 40 units straight ahead.
    EXPECT_GT(guide->distance_to_go(), 41.0f);
    EXPECT_EQ(guide->shown_dots(), static_cast<int>((guide->distance_to_go() - game::Guide::kFirstDot) / game::Guide::kDotSpacing) + 1);
    EXPECT_NEAR(glm::distance(dots[0]->transform().position(), player->transform().position()), game::Guide::kFirstDot, 0.1f);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const glm::vec3 p = dots[i]->transform().position();
        EXPECT_LT(off_the_way(p, way), 0.01f) << "dot " << i;
        EXPECT_FALSE(std::abs(p.z - 20.0f) < 0.5f && p.x > -6.0f && p.x < 14.0f) << "dot " << i << " in the wall";
        // A little over the ground (the mesh's surface rounds up to a cell over the floor).
        EXPECT_GE(p.y, game::Guide::kDotLift - 1e-3f);
        EXPECT_LT(p.y, 0.3f);
        if (i > 0) {
            const float step = glm::distance(p, dots[i - 1]->transform().position());
            EXPECT_LE(step, game::Guide::kDotSpacing + 1e-3f);  // a chord round a corner is shorter
            EXPECT_GT(step, 0.8f);
        }
    }

    // Halfway there the trail is laid again from the child within a refresh, and shorter.
    const int before = guide->shown_dots();
    player->transform().set_position(way[1] + glm::vec3(0.0f, 0.0f, 2.0f));
    w.seconds(game::Guide::kRefreshSeconds + 0.05);
    EXPECT_LT(guide->shown_dots(), before - 10);
    EXPECT_NEAR(glm::distance(shown_dots()[0]->transform().position(), player->transform().position()),
                game::Guide::kFirstDot, 0.1f);

    walk_to(0);  // the classroom takes the child in: nothing is walking
    w.frame();
    EXPECT_EQ(guide->shown_dots(), 0);
    EXPECT_TRUE(shown_dots().empty());
}

TEST_F(GuideOnGround, AChildWhoGetsNoCloserIsRemindedThenShownTheHandAndProgressStartsAfresh) {
    const std::string sentence = events("errand")[0]->text("text");
    auto said_again = [&] {
        std::size_t n = 0;
        // The errand is said in its spoken form; the speak notes the bar's words as shown.
        for (const auto* e : events("speak")) n += e->text("shown") == sentence;
        return n - 1;  // the announcement itself
    };
    GameObject* hand = guide->hand.get();
    const glm::vec3 start = player->transform().position();

    // Standing still: seconds of waiting, the help given by then.
    const struct {
        double until;
        std::size_t reminders, hands;
    } still[] = {{11.8, 0, 0}, {12.2, 1, 0}, {29.8, 1, 0}, {30.2, 1, 1}, {31.8, 1, 1}, {32.2, 2, 1}, {52.2, 3, 1}};
    double waited = 0.0;
    for (const auto& step : still) {
        w.seconds(step.until - waited);
        waited = step.until;
        EXPECT_EQ(helps("reminder"), step.reminders) << "at " << step.until << " s";
        EXPECT_EQ(said_again(), step.reminders) << "at " << step.until << " s";
        EXPECT_EQ(helps("hand"), step.hands) << "at " << step.until << " s";
        EXPECT_EQ(hand->active_self(), step.hands > 0) << "at " << step.until << " s";
    }

    // A pause holds the watch.
    const double lost = guide->lost_seconds();
    w->time().time_scale = 0.0f;
    w.frames(120);
    EXPECT_EQ(guide->lost_seconds(), lost);
    w->time().time_scale = 1.0f;

    // Two units closer along the path: the watch starts again and the hand goes.
    player->transform().set_position(start + glm::vec3(-0.6f, 0.0f, 2.0f));
    w.seconds(0.5);
    EXPECT_LT(guide->lost_seconds(), 0.5);
    EXPECT_FALSE(hand->active_self());
    w.seconds(11.0);
    EXPECT_EQ(helps("reminder"), 3u);
    w.seconds(1.0);
    EXPECT_EQ(helps("reminder"), 4u);
    EXPECT_EQ(helps("hand"), 1u);

    // Walking back and forth over the same ground is no progress.
    for (int i = 0; i < 8; ++i) {
        player->transform().set_position(start + glm::vec3(-0.6f, 0.0f, i % 2 ? 2.0f : 0.5f));
        w.seconds(2.0);
    }
    EXPECT_GT(guide->lost_seconds(), 16.0);
}

TEST_F(GuideOnGround, TheScreenTreeShowsTheTrailInOrderAndThePointerAtTheEdgeOffTheHud) {
    const auto dots = on_screen("trail");
    ASSERT_GT(dots.size(), 5u);
    std::vector<int> numbers;
    for (const auto* n : dots) {
        EXPECT_TRUE(n->in_world);
        numbers.push_back(std::stoi(n->label));
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "each dot once";
    // Dot "1" is nearest the child: lowest on the screen of a camera behind it.
    const auto first = std::find_if(dots.begin(), dots.end(), [](const auto* n) { return n->label == "1"; });
    for (const auto* n : dots) EXPECT_LE(n->center().y, (*first)->center().y + 1.0f);
    EXPECT_TRUE(on_screen("edge_pointer").empty()) << "the destination is in view";

    // Looking the other way, to each side: the pointer stands at the edge of the turn to make,
    // between the HUD's top buttons and its stick and buttons at the bottom.
    const glm::vec2 screen = w->service<engine::Screen>().size;
    const struct {
        float look_x;
        const char* side;
    } turns[] = {{40.0f, "left"}, {-40.0f, "right"}};
    for (const auto& turn : turns) {
        camera->transform().look_at(camera->transform().position() + glm::vec3(turn.look_x, 0.0f, -1.0f));
        w.frame();
        const auto pointer = on_screen("edge_pointer");
        ASSERT_EQ(pointer.size(), 1u) << turn.side;
        EXPECT_EQ(pointer[0]->label, turn.side);
        const engine::Rect r = pointer[0]->rect;
        if (std::string(turn.side) == "left")
            EXPECT_LT(r.min.x, 0.05f * screen.x);
        else
            EXPECT_GT(r.max().x, 0.95f * screen.x);
        EXPECT_GT(r.min.y, screen.y * 240.0f / 720.0f);
        EXPECT_LT(r.max().y, screen.y * 430.0f / 720.0f);
    }
    look_from_behind();
    w.frame();
    EXPECT_TRUE(on_screen("edge_pointer").empty());
}

}  // namespace
