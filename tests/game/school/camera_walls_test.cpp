/*
 * Walks the selected child along both sides of the school's wall-like boxes and checks after each
 * simulated frame that the follow camera is not inside a solid. The test loads the scene, wakes
 * the child and the camera, and gathers the non-trigger boxes once; that list supplies the walls
 * to walk along and is also what the camera position is tested against. The child is placed
 * directly at each step, so the route does not depend on input or on the character's own
 * collisions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/character/follow_camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/geometry_3d.h"
#include "engine/prefs/preferences_store.h"
#include "game/core/transcript.h"
#include "game/school/main_game_maganer.h"
#include "game/start/scene_list.h"
#include "tests/support/test_world.h"


namespace {

using engine::GameObject;

// A capsule whose two ends coincide is a sphere, here of radius 0.01, which stands in for a point.
// Boxes on inactive objects are skipped, as they block nothing at that moment.
bool inside_a_solid(const std::vector<engine::BoxCollider*>& solids, glm::vec3 p) {
    const engine::Shape3D dot = engine::Shape3D::capsule(p, p, 0.01f);
    for (const engine::BoxCollider* b : solids)
        if (b->game_object().active_in_hierarchy() && engine::penetrate(dot, b->shape())) return true;
    return false;
}

// The child walks along both faces of every wall of the school, the camera wanting to stand behind
// and off towards the wall; at no frame may the camera be inside a solid.
TEST(SchoolCamera, NeverInsideAWallAlongAnyWall) {
    test::TestWorld w;
    auto& prefs = w->service<engine::PreferencesStore>();
    prefs.set_int("selected_level", 1);
    w->service<game::Transcript>();
    w.load_scene("School", game::build_school_scene);
    game::MainGameMaganer* m = game::MainGameMaganer::find(w.world());
    ASSERT_NE(m, nullptr);
    GameObject* follow_object = m->_CAMERA[0].get();
    ASSERT_NE(follow_object, nullptr);
    auto* follow = follow_object->get_component<engine::FollowCamera>();
    ASSERT_NE(follow, nullptr);
    GameObject* child = m->Player.get();
    ASSERT_NE(child, nullptr);
    // The opening hides both the child and the follow camera, so they are switched on and joined
    // by hand.
    child->set_active(true);
    follow_object->set_active(true);
    follow->target = child;

    std::vector<engine::BoxCollider*> solids;
    for (engine::BoxCollider* b : w->find_objects_of_type<engine::BoxCollider>())
        if (!b->is_trigger) solids.push_back(b);
    int walls = 0;
    for (engine::BoxCollider* b : solids) {
        // The half sizes are along the box's own axes. If its second axis is not close to
        // vertical, the larger of the other two is taken as the height. A half height under 0.75,
        // that is 1.5 in full, is skipped.
        const engine::Shape3D s = b->shape();
        // Wall-like: at least child-high and thin across one of its level axes.
        const float up = std::abs(s.axes[1].y) > 0.9f ? s.half.y : std::max(s.half.x, s.half.z);
        if (up < 0.75f) continue;
        // Index 0 is x and 2 is z, so 2 - thin gives the other level axis. Half sizes (4, 1.5,
        // 0.1) give thin = 2 and along = 0.
        const int thin = s.half.x < s.half.z ? 0 : 2;
        const int along = 2 - thin;
        if (s.half[along] < 1.0f) continue;
        const glm::vec3 normal = glm::normalize(glm::vec3(s.axes[thin].x, 0, s.axes[thin].z));
        const glm::vec3 dir = glm::normalize(glm::vec3(s.axes[along].x, 0, s.axes[along].z));
        const float floor_y = s.center.y - s.half.y;
        ++walls;
        for (float side : {-1.0f, 1.0f}) {
            // Starts half a unit outside the face and half a unit in from the end. With half sizes
            // 0.1 and 4 that is 0.6 from the centre line and 3.5 back along the wall.
            const glm::vec3 start =
                glm::vec3(s.center.x, std::max(0.0f, floor_y), s.center.z) + normal * side * (s.half[thin] + 0.5f) -
                dir * (s.half[along] - 0.5f);
            const float heading = glm::degrees(std::atan2(dir.x, dir.z));
            // Where the camera wants to be: behind the child and over the wall's side.
            const glm::vec3 wants = glm::normalize(-dir - normal * side);
            child->transform().set_position(start);
            child->transform().set_euler_angles({0, heading, 0});
            follow->snap();
            // The yaw is that of the view direction, which is the reverse of the way from the
            // child to the camera, hence the minus signs.
            follow->set_yaw(glm::degrees(std::atan2(-wants.x, -wants.z)));
            // Steps are 0.1 apart and capped at 60: a wall 8 long would need 80, so only its first
            // 6 units are walked.
            const int steps = std::min(60, static_cast<int>(s.half[along] * 2.0f / 0.1f));
            for (int f = 0; f < steps; ++f) {
                const glm::vec3 at = start + dir * (f * 0.1f);
                child->transform().set_position(at);
                // Where another solid covers the point the camera looks at, the child could not
                // stand there, so the step is passed over without running a frame.
                if (inside_a_solid(solids, at + glm::vec3(0, follow->look_height, 0))) continue;
                w.frame();
                const glm::vec3 cam = follow_object->transform().position();
                ASSERT_FALSE(inside_a_solid(solids, cam))
                    << b->game_object().name() << " side " << side << " step " << f << ": camera at " << cam.x
                    << ", " << cam.y << ", " << cam.z;
            }
        }
    }
    // Keeps the test from passing without having checked anything, should the filters above reject
    // nearly all the boxes.
    EXPECT_GT(walls, 10) << "the school has walls to walk along";
}

}  // namespace
