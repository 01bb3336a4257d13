/*
 * Projects flat things in the school scene through a live camera into screen rectangles, then
 * checks those rectangles against the screen's edges, the HUD and one another. The shared fixture
 * loads the scene and waits for the first camera to come on; each test then poses its own camera
 * and lets time run before it measures, because a rectangle holds only for the camera's pose at
 * the moment of the call. HUD rectangles come from the screen tree instead of a projection, so
 * both sources must use the same screen coordinates for the comparisons to mean anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/camera/camera.h"
#include "engine/character/follow_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/accessible.h"
#include "engine/ui/screen_tree.h"
#include "game/core/day_ids.h"
#include "game/core/transcript.h"
#include "game/school/main_game_maganer.h"
#include "game/school/school_scene_layout.h"
#include "game/start/scene_list.h"
#include "tests/support/test_world.h"

// What the race's and the auditorium's cameras show over the HUD: the race's gate words and clock,
// the auditorium's clock and signs.

namespace {

using engine::GameObject;
using engine::Rect;
namespace layout = game::school_layout;

// Tests the object itself before its children and goes depth first, so where a name repeats the
// first match in child order wins. The active state is not looked at here.
GameObject* find_any(GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (int i = 0; i < o.child_count(); ++i)
        if (GameObject* f = find_any(*o.child(i), name)) return f;
    return nullptr;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x 10 and
// another starting at x 10 give 10 < 10, which is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string describe(const Rect& r) {
    char text[96];
    // Rounds to whole pixels, so a miss by a fraction of a pixel can print edges that look equal.
    std::snprintf(text, sizeof text, "(%.0f, %.0f) to (%.0f, %.0f)", r.min.x, r.min.y, r.max().x, r.max().y);
    return text;
}

struct EventViews : ::testing::Test {
    test::TestWorld w;
    game::MainGameMaganer* m = nullptr;

    void SetUp() override {
        // The preferences are written before load_scene, so code that reads them while the scene
        // is built or started already finds these values.
        auto& prefs = w->service<engine::PreferencesStore>();
        prefs.set_int("selected_level", 13);
        prefs.set_int("FromNext", 1);
        prefs.set_int("SelectedPlayer", 2);
        w->service<game::Transcript>();
        w.load_scene("School", game::build_school_scene);
        m = game::MainGameMaganer::find(w.world());
        ASSERT_NE(m, nullptr);
        // The lambda dereferences m, so the null check has to come first. A fatal failure in SetUp
        // also keeps the test body from running.
        ASSERT_TRUE(w.until([&] { return m->_CAMERA[0]->active_self(); }));
        w.frame();
    }

    glm::vec2 screen() { return w->service<engine::Screen>().size; }

    // A missing name is recorded as a non-fatal failure and null is returned, so callers still
    // have to guard the pointer before using it.
    GameObject* find(std::string_view name) {
        for (const auto& r : w->roots())
            if (GameObject* f = find_any(*r, name)) return f;
        ADD_FAILURE() << "no " << name << " in the scene";
        return nullptr;
    }

    // The corners (local x, y) of a flat thing on `o`'s plane projected through `camera`.
    Rect on_screen(const engine::Camera& camera, const GameObject& o, glm::vec2 centre, glm::vec2 half) {
        // Starts with the extremes the wrong way round, so the first corner projected replaces
        // both.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f}) {
                // With centre 0 and half 0.95 the corners are (-0.95, -0.95) to (0.95, 0.95) at
                // local z 0. All four are needed, since perspective or a turned object can put the
                // screen extremes at any of them.
                const glm::vec3 corner = o.transform().transform_point(glm::vec3(centre + half * glm::vec2(x, y), 0.0f));
                const glm::vec3 p = camera.world_to_screen(corner, screen());
                // A point behind the camera has no meaningful place on screen, so the rectangle
                // could not be relied on.
                EXPECT_GT(p.z, 0.0f) << o.name() << " has a corner behind the camera";
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
        // A Rect is made from its lower corner and its size, not from two corners. It is upright,
        // so it can be larger than the outline of a tilted thing.
        return {lo, hi - lo};
    }
    Rect sign_on_screen(const engine::Camera& camera, const GameObject& sign) {
        // The sign must carry an Accessible. Its box gives a full size, hence the halving below,
        // and the box's depth is dropped.
        const engine::Accessible::Box box = sign.get_component<engine::Accessible>()->seen_box();
        return on_screen(camera, sign, glm::vec2(box.center), glm::vec2(box.size) * 0.5f);
    }
    bool inside_screen(const Rect& r) {
        return r.min.x >= 0.0f && r.min.y >= 0.0f && r.max().x <= screen().x && r.max().y <= screen().y;
    }

    // The rects of the HUD on screen now: the objective bar, the sound and music buttons, Pause, "?".
    std::vector<Rect> hud() {
        std::vector<const GameObject*> roots{m->Object_3dOFF[0].get(), m->Object_3dOFF[1].get(), m->pauseBTN.get(),
                                             m->tutorialButton.get()};
        std::vector<Rect> out;
        for (const engine::ScreenNode& n : w->service<engine::ScreenTree>().nodes()) {
            if (n.in_world) continue;
            // Climbs from the node itself through its parents, so a button nested inside one of
            // the roots counts as well. The break adds a node once even if several roots lie above
            // it.
            for (const GameObject* o = n.object.get(); o; o = o->parent())
                if (std::find(roots.begin(), roots.end(), o) != roots.end()) {
                    out.push_back(n.rect);
                    break;
                }
        }
        return out;
    }
};

// The child runs down the middle lane from before the start to past the finish, the follow camera
// behind it: whenever a gate's words show they are whole on screen and clear of the HUD, each gate's
// words are seen on the way, and the clock riding with the camera is clear of the HUD too.
TEST_F(EventViews, RaceGateWordsAndClockStayClearOfTheHud) {
    GameObject* race = m->POS_towdMove[game::task::Race].get();
    ASSERT_NE(race, nullptr);
    race->set_active(true);
    GameObject* child = m->Player.get();
    GameObject* follow_object = m->_CAMERA[0].get();
    auto* follow = follow_object->get_component<engine::FollowCamera>();
    auto* camera = follow_object->get_component<engine::Camera>();
    ASSERT_NE(follow, nullptr);
    // Measured once before the run and reused at every step, so the HUD has to stay where it is
    // while the child moves.
    const std::vector<Rect> bars = hud();
    // Without a minimum, an empty list would let all the overlap checks below pass with nothing
    // compared.
    ASSERT_GE(bars.size(), 4u);

    std::vector<GameObject*> words;
    for (const char* name : {"Sign Start 1", "Sign 2", "Sign 3", "Sign 4 Finish"}) words.push_back(find(name));
    std::vector<bool> seen(words.size(), false);
    // Half units are exact in a float, so the steps add up without drift and z 67 is included: 75
    // / 0.5 + 1 = 151 positions.
    for (float z = -8.0f; z <= 67.0f; z += 0.5f) {
        child->transform().set_position(layout::track_start + glm::vec3(0.0f, 0.0f, z));
        child->transform().set_euler_angles({0.0f, 0.0f, 0.0f});
        follow->set_yaw(0.0f);
        // Comes after the child's new place and the yaw, so the camera is set from this step's
        // pose and not the last one's.
        follow->snap();
        w.frame();
        w.frame();
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Null stands for a name that find has already reported. Words that are hidden at this
            // z are not measured.
            if (!words[i] || !words[i]->active_in_hierarchy()) continue;
            seen[i] = true;
            const Rect r = sign_on_screen(*camera, *words[i]);
            EXPECT_TRUE(inside_screen(r)) << words[i]->name() << " at z " << z << ": " << describe(r);
            for (const Rect& b : bars)
                EXPECT_FALSE(overlap(r, b)) << words[i]->name() << " at z " << z << " " << describe(r)
                                            << " runs behind the HUD at " << describe(b);
        }
    }
    // The loop skips hidden words, so a gate that never showed its words would otherwise pass
    // unchecked.
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_TRUE(seen[i]) << "gate " << i + 1 << "'s words never show";

    GameObject* clock = find("RaceClock");
    ASSERT_NE(clock, nullptr);
    // Being the camera's child, the clock keeps its place in the view as the camera moves, so one
    // measurement after the run is enough.
    ASSERT_EQ(clock->parent(), follow_object);
    const Rect face = on_screen(*camera, *clock, glm::vec2(0.0f), glm::vec2(0.975f));
    EXPECT_TRUE(inside_screen(face)) << describe(face);
    for (const Rect& b : bars) EXPECT_FALSE(overlap(face, b)) << "the race clock " << describe(face) << " is behind " << describe(b);
}

// From the seats, as the auditorium's camera ends its move: the stay's clock, the welcome sign and
// the show's sign are all whole on screen, none over another.
TEST_F(EventViews, AuditoriumClockAndSignsDoNotCoverEachOther) {
    GameObject* view = find("ClassroomCamera");
    ASSERT_NE(view, nullptr);
    view->set_active(true);
    ASSERT_TRUE(view->get_component<engine::Animation>()->play("2dCamraADITORIUMAnimation"));
    // The signs are measured where the camera stands after these 4 seconds, so the wait has to
    // cover the whole move.
    w.seconds(4.0);
    const auto* camera = view->get_component<engine::Camera>();

    GameObject* clock = find("AuditoriumClock");
    GameObject* welcome = find("Sign Welcome!");
    GameObject* show = find("Sign Show Time!");
    // Checked together before the first dereference, as find may have returned null for any of
    // them.
    ASSERT_TRUE(clock && welcome && show);
    const Rect face = on_screen(*camera, *clock, glm::vec2(0.0f), glm::vec2(0.95f));
    const Rect a = sign_on_screen(*camera, *welcome);
    const Rect b = sign_on_screen(*camera, *show);
    for (const Rect& r : {face, a, b}) EXPECT_TRUE(inside_screen(r)) << describe(r);
    // Three rectangles make three pairs, and each pair has its own check so the message names the
    // two that collide.
    EXPECT_FALSE(overlap(face, a)) << "the clock " << describe(face) << " covers the welcome sign " << describe(a);
    EXPECT_FALSE(overlap(face, b)) << "the clock " << describe(face) << " covers the show's sign " << describe(b);
    EXPECT_FALSE(overlap(a, b)) << "the welcome sign " << describe(a) << " and the show's " << describe(b);
}

}  // namespace
