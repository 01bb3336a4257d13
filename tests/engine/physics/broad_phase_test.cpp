// The kept collider shapes and the queries' grid against brute force: random scenes whose colliders
// are moved, turned, scaled, re-parented, re-shaped and switched off between the checks.
#include <cstring>
#include <functional>
#include <random>
#include <set>

#include "engine/physics/query_grid.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;

// Compares raw bytes, so 0.0f and -0.0f count as different while two NaNs with the same bits count
// as equal; a float == would say the opposite in both cases.
bool same_bits(const engine::Shape3D& x, const engine::Shape3D& y) { return std::memcmp(&x, &y, sizeof x) == 0; }
bool same_bits(const engine::Aabb& x, const engine::Aabb& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// Every random choice comes from one seeded generator, so a seed and a step number are enough to
// replay a failure. An extra draw anywhere shifts all the draws after it.
struct Rng {
    std::mt19937 gen;
    explicit Rng(unsigned seed) : gen(seed) {}
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
    // The distribution's upper bound is inclusive, hence n - 1. n must be at least 1, as an empty
    // range is undefined.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }
    // The braces make the three draws run left to right; as plain constructor arguments their
    // order would be unspecified and a seed could give different scenes.
    glm::vec3 vec(float lo, float hi) { return {uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)}; }
};

// Ten boxes are filed or refiled in each round, then one query is compared with a plain loop over
// all the slots. filed and placed mirror what the grid has been told.
TEST(QueryGrid, FindsEveryOverlappingSlotOnceInAscendingOrder) {
    Rng rng(7);
    constexpr int kSlots = 120;
    engine::QueryGrid grid(2.0f);
    grid.reset(kSlots);
    std::vector<engine::Aabb> filed(kSlots);
    std::vector<bool> placed(kSlots, false);
    const float inf = std::numeric_limits<float>::infinity();
    // Four draws in ten give awkward boxes and the other six a small one of up to 3 units a side.
    // Case 0 runs from at most -30 to at least 30 on each axis, so it is 60 units wide or more.
    auto random_box = [&]() -> engine::Aabb {
        switch (rng.below(10)) {
            case 0: return {rng.vec(-40, 0) - glm::vec3(30), rng.vec(0, 40) + glm::vec3(30)};  // spans many cells
            case 1: return {glm::vec3(-inf), glm::vec3(inf)};
            case 2: return {glm::vec3(std::nanf("")), glm::vec3(1)};
            case 3: return {glm::vec3(2e6f), glm::vec3(2e6f + 1)};  // far out
            default: {
                const glm::vec3 at = rng.vec(-30, 30);
                return {at, at + rng.vec(0, 3)};
            }
        }
    };
    std::vector<int> found;
    for (int round = 0; round < 200; ++round) {
        // placed must be cleared together with the grid, or the check below would demand slots the
        // grid was told to forget. The old boxes stay in filed but are ignored until their slot is
        // placed again.
        if (round == 100) {  // everything forgotten, then filed again
            grid.reset(kSlots);
            std::fill(placed.begin(), placed.end(), false);
        }
        for (int k = 0; k < 10; ++k) {
            const int slot = rng.below(kSlots);
            // A box is reused only while its slot is placed; otherwise the slot would be filed
            // with a default box or one from before the reset.
            filed[slot] = rng.below(4) == 0 && placed[slot] ? filed[slot] : random_box();  // sometimes the same again
            // The nudge also hits reused boxes, giving a nearly unchanged refile. It has no effect
            // on infinite or NaN corners, nor at 2e6, where neighbouring floats are 0.125 apart
            // and 0.01 rounds away.
            if (rng.below(5) == 0) filed[slot].min.x += 0.01f;  // a nudge inside its cells
            grid.place(slot, filed[slot]);
            placed[slot] = true;
        }
        const glm::vec3 at = rng.vec(-35, 35);
        const engine::Aabb query{at, at + rng.vec(0, 8)};
        ASSERT_TRUE(grid.query(query, found));
        // Strictly less rules out duplicates as well as disorder, and gives the binary search
        // below the sorted input it needs.
        for (std::size_t i = 1; i < found.size(); ++i) ASSERT_LT(found[i - 1], found[i]) << "round " << round;
        for (int slot = 0; slot < kSlots; ++slot) {
            // The check runs one way: an overlapping slot must be found, but extra slots in the
            // result are accepted, since the grid only has to narrow the candidates.
            if (!placed[slot] || !filed[slot].overlaps(query)) continue;
            ASSERT_TRUE(std::binary_search(found.begin(), found.end(), slot)) << "round " << round << " slot " << slot;
        }
    }
    // found may still hold the last round's slots, so the emptiness check shows that a refused
    // query clears it instead of leaving stale results.
    EXPECT_FALSE(grid.query({glm::vec3(-1e5f), glm::vec3(1e5f)}, found));  // too many cells: look at all
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(grid.query({glm::vec3(0), glm::vec3(inf)}, found));
}

// What an object's collider touches now, as the enter and exit calls tell it.
struct Touching : engine::Component, engine::ContactListener {
    // Compared as a whole with the expected set, so a missing enter and a missing exit both show
    // up.
    std::set<const engine::Collider*> others;
    // Switching this component off or on forgets everything, so after it comes back the set can
    // fill only from new enter calls.
    void on_enable() override { others.clear(); }
    void on_disable() override { others.clear(); }
    // Trigger and solid contacts share one set. When a pair changes kind, the exit of the old kind
    // has to come before the enter of the new one, or the collider would drop out of the set.
    void on_trigger_enter(engine::Collider& o) override { others.insert(&o); }
    void on_trigger_exit(engine::Collider& o) override { others.erase(&o); }
    void on_collision_enter(const engine::Collision& c) override { others.insert(c.collider); }
    void on_collision_exit(const engine::Collision& c) override { others.erase(c.collider); }
};

// A scene of boxes and capsules under a few parents, and the changes a game makes to them.
struct Scene {
    test::TestWorld w;
    // Bound from w, so w has to stay declared above it; members are initialised in declaration
    // order.
    engine::PhysicsWorld& physics = w->service<engine::PhysicsWorld>();
    Rng rng;
    std::vector<engine::GameObject*> parents, objects;
    std::vector<engine::Collider*> colliders;

    explicit Scene(unsigned seed) : rng(seed) {
        for (int i = 0; i < 4; ++i) parents.push_back(object_at(w, "parent", rng.vec(-10, 10)));
        for (int i = 0; i < 60; ++i) {
            // About half the objects get a parent, so moving, turning or scaling one of the four
            // parents changes the shapes of many colliders that were not touched themselves.
            engine::GameObject* parent = rng.below(2) ? parents[rng.below(4)] : nullptr;
            auto* o = w->create("thing", parent);
            o->transform().set_position(rng.vec(-15, 15));
            o->transform().set_euler_angles(rng.vec(-180, 180));
            engine::Collider* c = nullptr;
            // Every third object is a capsule, 20 of the 60. The i % 7 test applies to boxes only:
            // 0, 21 and 42 are capsules, which leaves 7, 14, 28, 35, 49 and 56 as the boxes that
            // start as triggers.
            if (i % 3 == 0) {
                auto* cap = o->add_component<engine::CapsuleCollider>();
                cap->radius = rng.uniform(0.2f, 1.0f);
                cap->height = rng.uniform(0.5f, 3.0f);
                c = cap;
            } else {
                c = box(o, rng.vec(0.2f, 4.0f), i % 7 == 0);
            }
            o->add_component<Touching>();
            objects.push_back(o);
            colliders.push_back(c);
        }
    }

    engine::GameObject& any_object() { return *objects[rng.below(static_cast<int>(objects.size()))]; }
    engine::Collider& any_collider() { return *colliders[rng.below(static_cast<int>(colliders.size()))]; }
    engine::GameObject& any_parent() { return *parents[rng.below(static_cast<int>(parents.size()))]; }

    using Change = std::pair<const char*, std::function<void()>>;
    // Each change picks its own target when it is called and is paired with a name for the failure
    // messages. The lambdas capture this, so the list must not outlive the scene.
    std::vector<Change> changes() {
        return {
            {"move", [this] { any_object().transform().set_position(rng.vec(-15, 15)); }},
            {"move locally", [this] { any_object().transform().set_local_position(rng.vec(-5, 5)); }},
            {"turn", [this] { any_object().transform().rotate(rng.vec(-90, 90)); }},
            {"scale", [this] { any_object().transform().set_local_scale(rng.vec(0.3f, 2.0f)); }},
            {"move a parent", [this] { any_parent().transform().set_position(rng.vec(-10, 10)); }},
            {"turn a parent", [this] { any_parent().transform().set_euler_angles(rng.vec(-180, 180)); }},
            {"scale a parent", [this] { any_parent().transform().set_local_scale(rng.vec(0.5f, 1.5f)); }},
            {"re-parent", [this] { any_object().set_parent(rng.below(3) ? &any_parent() : nullptr, rng.below(2) == 0); }},
            {"re-centre", [this] { any_collider().center = rng.vec(-1, 1); }},
            {"re-size",
             [this] {
                 engine::Collider& c = any_collider();
                 if (auto* b = dynamic_cast<engine::BoxCollider*>(&c)) {
                     b->size = rng.vec(0.2f, 4.0f);
                 } else {
                     // The unchecked cast holds because the constructor creates only boxes and
                     // capsules; a third collider kind would need its own branch here.
                     auto& cap = static_cast<engine::CapsuleCollider&>(c);
                     cap.radius = rng.uniform(0.2f, 1.0f);
                     cap.height = rng.uniform(0.5f, 3.0f);
                     cap.direction = static_cast<engine::CapsuleCollider::Axis>(rng.below(3));
                 }
             }},
            {"switch a collider", [this] {
                 engine::Collider& c = any_collider();
                 c.set_enabled(!c.enabled());
             }},
            {"switch an object", [this] { any_object().set_active(!any_object().active_self()); }},
            {"flip a trigger", [this] {
                 engine::Collider& c = any_collider();
                 c.is_trigger = !c.is_trigger;
             }},
            {"contact offset", [this] { physics.contact_offset = rng.below(2) ? 0.01f : rng.uniform(0.0f, 0.5f); }},
            {"frame", [this] { w.frame(); }},
        };
    }

    // The solids the capsule's straight path overlaps at its first substep that overlaps any, with
    // the substeps move_capsule takes; empty when it meets none.
    std::vector<engine::Collider*> first_met(engine::CapsuleCollider& mover, const glm::vec3& move) {
        const engine::Shape3D start = mover.world_shape();
        // A substep covers at most half the radius; the floor of 1e-3 keeps the division below
        // finite for a vanishing radius.
        const float max_step = std::max(start.radius * 0.5f, 1e-3f);
        // With radius 0.5 and a move of length 3, max_step is 0.25 and there are 12 steps. A zero
        // move still takes one step, and beyond 64 the steps grow longer instead of more numerous.
        const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(move) / max_step)), 1, 64);
        const glm::vec3 step = move / static_cast<float>(steps);
        glm::vec3 offset{0.0f};
        std::vector<engine::Collider*> met;
        // Stops after the first substep that meets something but finishes that substep, since
        // several solids may be met at once and the move may stop at any of them.
        for (int k = 0; k < steps && met.empty(); ++k) {
            // Advances before testing, so an overlap at the starting place counts only if it is
            // still there one step later.
            offset += step;
            engine::Shape3D here = start;
            // The shape stores its two segment ends and its centre separately, so all three have
            // to shift together.
            here.a += offset;
            here.b += offset;
            here.center += offset;
            for (engine::Collider* c : colliders) {
                if (c == &mover || !c->is_active_and_enabled() || c->is_trigger ||
                    &c->game_object() == &mover.game_object())
                    continue;
                const auto pen = engine::penetrate(here, c->world_shape());
                // A result with no positive depth means the surfaces at most touch, which does not
                // count as meeting.
                if (pen && pen->depth > 0.0f) met.push_back(c);
            }
        }
        return met;
    }

    // The nearest hit over every live collider's freshly computed shape.
    std::optional<engine::RaycastHit> brute_raycast(const engine::Ray& ray, float max_distance,
                                                    engine::TriggerQuery triggers) {
        // Normalised so that distances are in world units; the rays in the test have directions of
        // arbitrary length.
        const glm::vec3 dir = ray.direction / glm::length(ray.direction);
        std::optional<engine::RaycastHit> best;
        for (engine::Collider* c : colliders) {
            if (!c->is_active_and_enabled() || (triggers == engine::TriggerQuery::Ignore && c->is_trigger)) continue;
            // The best distance so far becomes the new limit. On an exact tie the strict
            // comparison keeps the collider that comes first in the list.
            const auto h = engine::ray_cast(c->world_shape(), ray.origin, dir, best ? best->distance : max_distance);
            if (h && (!best || h->distance < best->distance))
                best = engine::RaycastHit{c, ray.origin + dir * h->distance, h->distance, h->normal};
        }
        return best;
    }
};

// After each single change all 60 colliders are checked, disabled ones too, because a kept shape
// can go stale through a parent as well as through its own object or fields.
TEST(KeptShapes, MatchAFreshShapeAfterEveryChange) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Scene s(seed);
        const auto changes = s.changes();
        for (int step = 0; step < 400; ++step) {
            const auto& [name, change] = changes[s.rng.below(static_cast<int>(changes.size()))];
            change();
            for (engine::Collider* c : s.colliders) {
                const engine::Shape3D kept = c->shape();  // asked first, so nothing else warms the placement
                const engine::Shape3D fresh = c->world_shape();
                ASSERT_TRUE(same_bits(kept, fresh)) << "seed " << seed << " step " << step << " after " << name;
                ASSERT_TRUE(same_bits(c->shape_bounds(), fresh.bounds())) << "seed " << seed << " after " << name;
            }
        }
    }
}

TEST(KeptShapes, ContactsMatchBruteForce) {
    for (unsigned seed : {21u, 22u, 23u}) {
        Scene s(seed);
        const auto changes = s.changes();
        for (int step = 0; step < 300; ++step) {
            const auto& [name, change] = changes[s.rng.below(static_cast<int>(changes.size()))];
            change();
            // Contacts are stepped directly, so the sets are up to date without running a whole
            // frame.
            s.physics.step_contacts();
            // Computed once after the change, so both loops below measure pairs against the same
            // shapes.
            std::vector<engine::Shape3D> fresh;
            for (engine::Collider* c : s.colliders) fresh.push_back(c->world_shape());
            for (std::size_t i = 0; i < s.colliders.size(); ++i) {
                engine::Collider* c = s.colliders[i];
                // A disabled collider's own set is not checked, but the test on o below keeps it
                // out of every expected set, so the others must have let go of it.
                if (!c->is_active_and_enabled()) continue;
                std::set<const engine::Collider*> want;
                for (std::size_t j = 0; j < s.colliders.size(); ++j) {
                    engine::Collider* o = s.colliders[j];
                    if (o == c || !o->is_active_and_enabled()) continue;
                    const bool trigger = c->is_trigger || o->is_trigger;
                    // Triggers need a real overlap, while solids already touch within the contact
                    // offset. With an offset of 0.01 a gap of 0.005 is a contact between two
                    // solids but not when either is a trigger.
                    if (engine::penetrate(fresh[i], fresh[j], trigger ? 0.0f : s.physics.contact_offset)) want.insert(o);
                }
                // The set belongs to the object, not the collider; the two can be compared because
                // each object has exactly one collider.
                ASSERT_EQ(c->game_object().get_component<Touching>()->others, want)
                    << "seed " << seed << " step " << step << " after " << name;
            }
        }
    }
}

TEST(KeptShapes, RaycastsAndCapsuleMovesMatchBruteForce) {
    for (unsigned seed : {11u, 12u, 13u}) {
        Scene s(seed);
        const auto changes = s.changes();
        for (int step = 0; step < 300; ++step) {
            const auto& [name, change] = changes[s.rng.below(static_cast<int>(changes.size()))];
            change();
            const auto triggers = s.rng.below(2) ? engine::TriggerQuery::Ignore : engine::TriggerQuery::Collide;
            const engine::Ray ray{s.rng.vec(-20, 20), s.rng.vec(-1, 1)};
            // One ray in four has no practical limit, which covers searches that cannot be bounded
            // by the ray's length.
            const float reach = s.rng.below(4) == 0 ? std::numeric_limits<float>::max() : s.rng.uniform(0.0f, 30.0f);
            const auto got = s.physics.raycast(ray, reach, triggers);
            const auto want = s.brute_raycast(ray, reach, triggers);
            ASSERT_EQ(got.has_value(), want.has_value()) << "seed " << seed << " step " << step << " after " << name;
            if (got) {
                EXPECT_EQ(got->collider, want->collider) << "seed " << seed << " step " << step;
                // Compared exactly, with no tolerance: narrowing down the candidates may change
                // which colliders are tried, never the distance computed for the winner.
                EXPECT_EQ(got->distance, want->distance) << "seed " << seed << " step " << step;
            }

            // A capsule sent through the scene goes straight until it first meets a solid: at the first
            // substep where its straight path overlaps any, the move must stop at one of those.
            auto* mover = dynamic_cast<engine::CapsuleCollider*>(&s.any_collider());
            // Most draws give a box and end the step here; the raycast part has already been
            // checked by then.
            if (!mover || !mover->is_active_and_enabled()) continue;
            const glm::vec3 move = s.rng.vec(-3, 3);
            // Has to run before move_capsule, which moves the mover away from the start this path
            // is measured from.
            const std::vector<engine::Collider*> first_met = s.first_met(*mover, move);
            const engine::MoveResult r = s.physics.move_capsule(*mover, move);
            if (first_met.empty()) {
                EXPECT_TRUE(r.hits.empty()) << "seed " << seed << " step " << step << " after " << name;
            } else {
                ASSERT_FALSE(r.hits.empty()) << "seed " << seed << " step " << step << " after " << name;
                // Only the first hit is compared. After it the capsule may slide off the straight
                // path, so later hits have no counterpart in first_met.
                EXPECT_NE(std::find(first_met.begin(), first_met.end(), r.hits.front().collider), first_met.end())
                    << "seed " << seed << " step " << step;
            }
        }
    }
}

}  // namespace
