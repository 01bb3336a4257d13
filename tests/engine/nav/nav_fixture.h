/*
 * Lays out boxes as nav mesh sources in a test world and hands tests the world's mesh service.
 * Nothing is built here: a test calls build() itself, after any changes to the sources.
 */
#pragma once
// A 30 x 30 m ground with an 4 x 8 m block in the middle, and a separate 10 x 10 m island east of it.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source.h"
#include "tests/support/test_world.h"

namespace test {

inline engine::GameObject* add_box(engine::World& world, const char* name, engine::NavArea area,
                                   const glm::vec3& center, const glm::vec3& size) {
    auto* o = world.create(name);
    o->transform().set_position(center);
    o->add_component<engine::NavMeshSource>(area, size);
    return o;
}

// Members are initialised in the order declared, so the world must stay first. The ground's top
// lies at y = 0, and the straight line from west to east runs through the block.
struct NavFixture : ::testing::Test {
    TestWorld w;
    engine::GameObject* ground = add_box(w.world(), "ground", engine::NavArea::Walkable, {0, -0.5f, 0}, {30, 1, 30});
    engine::GameObject* block = add_box(w.world(), "block", engine::NavArea::Obstacle, {0, 1, 0}, {4, 2, 8});
    engine::GameObject* island = add_box(w.world(), "island", engine::NavArea::Walkable, {40, -0.5f, 0}, {10, 1, 10});
    engine::NavMesh& nav = w->service<engine::NavMesh>();
    const glm::vec3 west{-8, 0, 0};
    const glm::vec3 east{8, 0, 0};

    engine::NavBox block_box() const { return block->get_component<engine::NavMeshSource>()->world_box(); }
    // Points every 5 cm along a polyline.
    static std::vector<glm::vec3> samples(const std::vector<glm::vec3>& corners) {
        // A 10 m segment is stepped by t = 0.005, about 200 points. The lower bound of 0.05 keeps
        // a zero-length segment from dividing by zero and gives it one point. The very last corner
        // is left out, and fewer than two corners give an empty list.
        std::vector<glm::vec3> out;
        for (std::size_t i = 1; i < corners.size(); ++i)
            for (float t = 0; t < 1.0f; t += 0.05f / std::max(glm::distance(corners[i - 1], corners[i]), 0.05f))
                out.push_back(glm::mix(corners[i - 1], corners[i], t));
        return out;
    }
};

}  // namespace test
