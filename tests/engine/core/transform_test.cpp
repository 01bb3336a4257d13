// Kept world placements against a fresh computation from the parent chain, after random moves,
// turns, scalings, re-parentings and destroys: the kept values must be the very same bits, and the
// world version must change whenever the placement could have.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

// The placement computed afresh, with the same expressions the transform uses.
glm::mat4 fresh_matrix(const engine::Transform& t) {
    // Recurses up to the root and multiplies on the way back down, as ((root * a) * b). Float
    // products depend on their grouping, so another grouping could differ in the last bits and
    // fail the comparison.
    const glm::mat4 local = t.local_matrix();
    return t.parent() ? fresh_matrix(*t.parent()) * local : local;
}
// The parent's turn stands on the left; quaternion products do not commute.
glm::quat fresh_rotation(const engine::Transform& t) {
    return t.parent() ? fresh_rotation(*t.parent()) * t.local_rotation() : t.local_rotation();
}
// A plain product per axis that ignores the rotations in the chain.
glm::vec3 fresh_scale(const engine::Transform& t) {
    return t.parent() ? fresh_scale(*t.parent()) * t.local_scale() : t.local_scale();
}

// Stricter than ==, which takes 0.0 and -0.0 for equal. It compares raw bytes, so T must have no
// padding.
template <class T>
bool same_bits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

struct Snapshot {
    glm::mat4 matrix;
    std::uint64_t version;
};

TEST(TransformPlacement, KeptValuesMatchTheChainAndVersionsFollowEveryChange) {
    engine::World world;
    // A fixed seed, so a failing step number comes up again on the next run.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> any(-3.0f, 3.0f);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 24; ++i) {
        // Objects 0, 5, 10, 15 and 20 are roots; the others hang from a random earlier one, which
        // gives chains of varying depth and no cycles.
        engine::GameObject* parent = objects.empty() || i % 5 == 0 ? nullptr : objects[rng() % objects.size()];
        engine::GameObject* o = world.create(std::string("o").append(std::to_string(i)), parent);
        o->transform().set_local_position({any(rng), any(rng), any(rng)});
        o->transform().set_local_euler_angles({any(rng) * 30.0f, any(rng) * 30.0f, any(rng) * 30.0f});
        objects.push_back(o);
    }
    const auto alive = [&] {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : objects)
            if (!o->destroyed()) out.push_back(o);
        return out;
    };
    for (int step = 0; step < 400; ++step) {
        std::vector<engine::GameObject*> live = alive();
        // Read everything (so it is kept), remember it, then change one thing.
        std::vector<Snapshot> before;
        for (engine::GameObject* o : live) {
            const engine::Transform& t = o->transform();
            // Braced initialisers are evaluated left to right, so the version is read after the
            // matrix has been brought up to date.
            before.push_back({t.local_to_world(), t.world_version()});
        }
        engine::GameObject* target = live[rng() % live.size()];
        engine::Transform& t = target->transform();
        switch (rng() % 7) {
            case 0: t.set_local_position({any(rng), any(rng), any(rng)}); break;
            case 1: t.set_position({any(rng), any(rng), any(rng)}); break;
            case 2: t.rotate({any(rng) * 10.0f, any(rng) * 10.0f, 0.0f}, rng() % 2 ? engine::Space::Self : engine::Space::World); break;
            // Gives a uniform scale from 0.5 to 3.5. It is never zero, so the matrix keeps an
            // inverse for the check below.
            case 3: t.set_local_scale(glm::vec3(0.5f + std::abs(any(rng)))); break;
            // The random pick may be the target itself or one of its descendants. Were such a
            // parent accepted, the fresh_ functions would recurse without end.
            case 4: target->set_parent(live[rng() % live.size()], rng() % 2 == 0); break;
            case 5: target->set_parent(nullptr, rng() % 2 == 0); break;
            case 6:
                // With eight or fewer objects live this step changes nothing, which keeps enough
                // of them for the remaining steps.
                if (live.size() > 8) world.destroy_immediate(live[rng() % live.size()]);
                break;
        }
        // Goes through the list taken before the change, so that live[i] and before[i] are the
        // same object.
        for (std::size_t i = 0; i < live.size(); ++i) {
            engine::GameObject* o = live[i];
            const engine::Transform& k = o->transform();
            SCOPED_TRACE(std::string("step ").append(std::to_string(step)).append(", ").append(o->name()));
            const glm::mat4 m = fresh_matrix(k);
            ASSERT_TRUE(same_bits(k.local_to_world(), m));
            ASSERT_TRUE(same_bits(k.world_to_local(), glm::inverse(m)));
            ASSERT_TRUE(same_bits(k.rotation(), fresh_rotation(k)));
            ASSERT_TRUE(same_bits(k.lossy_scale(), fresh_scale(k)));
            // Checked one way only: a changed matrix needs a new version, but a new version with
            // an unchanged matrix is allowed, as when an object gets the parent it already has.
            if (!same_bits(m, before[i].matrix)) {
                ASSERT_NE(k.world_version(), before[i].version);
            }
        }
    }
}

TEST(TransformPlacement, UnrelatedObjectsKeepTheirVersion) {
    engine::World world;
    engine::GameObject* a = world.create("a");
    engine::GameObject* a_child = world.create("a child", a);
    engine::GameObject* b = world.create("b");
    const std::uint64_t child = a_child->transform().world_version(), other = b->transform().world_version();
    (void)a_child->transform().position();
    a->transform().set_local_position({1.0f, 2.0f, 3.0f});
    // The version is asked for before any placement of the child is read again, so the parent's
    // move alone must show in it.
    EXPECT_NE(a_child->transform().world_version(), child);
    EXPECT_EQ(b->transform().world_version(), other);
    // The child was never moved within its parent, so it stands exactly where the parent does.
    EXPECT_EQ(a_child->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
