/*
 * Ray and point queries are checked against small worlds whose objects stand where the expected
 * hit can be worked out by hand. Each test builds its own world, adds colliders to it and asks
 * PhysicsWorld straight away. No frame is stepped in between, so moving, turning, scaling and
 * switching off must all show in the very next query.
 */
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;

TEST(Raycast, NearestEnteredColliderWithPointAndNormal) {
    test::TestWorld w;
    auto& physics = w->service<engine::PhysicsWorld>();
    auto* near_box = box(object_at(w, "near", {0, 0, 5}));
    box(object_at(w, "far", {0, 0, 10}));
    auto* zone = box(object_at(w, "zone", {0, 0, 2}), glm::vec3(1.0f), true);
    auto* pillar = object_at(w, "pillar", {3, 0, 0})->add_component<engine::CapsuleCollider>();
    auto* turned = object_at(w, "turned", {0, 0, -5});
    box(turned, {2, 2, 2});
    turned->transform().set_euler_angles({0, 45, 0});

    // By default a ray hits triggers too: the zone's near face is at z 2 - 0.5 = 1.5, ahead of the
    // near box's face at 4.5.
    auto hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, zone);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);

    // This direction has length 2, yet the hit must still lie at z 4.5, so callers need not
    // normalise it. The normal faces back along the ray, hence -1.
    hit = physics.raycast({{0, 0, 0}, {0, 0, 2}}, 100.0f, engine::TriggerQuery::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near_box);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

    EXPECT_FALSE(physics.raycast({{0, 0, 0}, {0, 0, 1}}, 4.0f, engine::TriggerQuery::Ignore));  // out of reach

    // A sight query passes over the trigger until it is marked as blocking sight.
    hit = physics.raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, engine::TriggerQuery::Sight);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near_box);
    zone->blocks_sight = true;
    hit = physics.raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, engine::TriggerQuery::Sight);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, zone);
    // The flag counts for sight queries only; Ignore still passes over the same zone.
    EXPECT_EQ(physics.raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, engine::TriggerQuery::Ignore)->collider, near_box);
    zone->blocks_sight = false;
    EXPECT_FALSE(physics.raycast({{0, 0, 5}, {0, 1, 0}}));  // starts inside

    hit = physics.raycast({{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, pillar);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);

    // Turned by 45 degrees, the 2 wide box points an edge at the ray, sqrt(2) in front of its
    // centre: 5 - 1.414 = 3.586. Either of the two faces meeting there may be reported, so only
    // the size of normal.x is checked.
    hit = physics.raycast({{0, 0, 0}, {0, 0, -1}});  // onto the corner-first side of the turned box
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(std::abs(hit->normal.x), std::sqrt(0.5f), 1e-3f);
}

TEST(OverlapPoint, TopMostByLowestZThenLaterInHierarchy) {
    test::TestWorld w;
    auto& physics = w->service<engine::PhysicsWorld>();
    auto* back = object_at(w, "back", {0, 0, 1})->add_component<engine::BoxCollider2D>();
    back->size = {4, 4};
    auto* panel = object_at(w, "panel", {0, 0, 0});
    auto* first = w->create("first", panel)->add_component<engine::BoxCollider2D>();
    auto* second = w->create("second", panel)->add_component<engine::CircleCollider2D>();
    auto* later_root = object_at(w, "later", {0, 0, 0})->add_component<engine::BoxCollider2D>();
    // The offset of 10 and the position of -10 cancel out, so this box covers the origin only if
    // the query adds the offset.
    later_root->offset = {10, 0};
    later_root->game_object().transform().set_position({-10, 0, 0});

    // Three shapes share z 0 and beat back at z 1. Among them the later root comes first, then the
    // later sibling.
    EXPECT_EQ(physics.overlap_point({0.1f, 0.1f}), later_root);
    EXPECT_EQ(physics.overlap_point_all({0.1f, 0.1f}),
              (std::vector<engine::Collider2D*>{later_root, second, first, back}));
    EXPECT_EQ(physics.overlap_point({1.5f, 1.5f}), back);
    EXPECT_EQ(physics.overlap_point({3.0f, 0.0f}), nullptr);

    // Only active, enabled colliders count.
    later_root->set_enabled(false);
    panel->set_active(false);
    EXPECT_EQ(physics.overlap_point({0.1f, 0.1f}), back);
}

TEST(OverlapPoint, ShapesFollowTurnAndScale) {
    test::TestWorld w;
    auto& physics = w->service<engine::PhysicsWorld>();
    auto* bar_object = object_at(w, "bar", {0, 0, 0});
    auto* bar = bar_object->add_component<engine::BoxCollider2D>();
    bar->size = {4.0f, 0.2f};
    auto* dot_object = object_at(w, "dot", {10, 0, 0});
    auto* dot = dot_object->add_component<engine::CircleCollider2D>();
    // The circle stays a circle under uneven scale: 0.5 * 3 = 1.5, so it reaches x 11.5 although x
    // itself is scaled by 1.
    dot_object->transform().set_local_scale({1, 3, 1});

    EXPECT_EQ(physics.overlap_point({1.8f, 0.0f}), bar);
    bar_object->transform().set_euler_angles({0, 0, 90});
    EXPECT_EQ(physics.overlap_point({1.8f, 0.0f}), nullptr);
    EXPECT_EQ(physics.overlap_point({0.0f, 1.8f}), bar);
    EXPECT_EQ(physics.overlap_point({11.4f, 0.0f}), dot);  // radius 0.5 times the larger scale
}

}  // namespace
