/*
 * Builds nav meshes from boxes in a test world and checks them through the paths and points they
 * answer with. Most tests change the fixture's sources, build, then ask for the way from west to
 * east: two corners mean a straight line, three or more a bend around the block. Others cover the
 * tiles kept on disk, targets off the mesh, builds that must fail, and the mesh that comes and
 * goes with scenes. A change to a source shows only after the next build.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.h"
#include "tests/engine/nav/nav_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::LogLevel;
using engine::NavArea;
using engine::NavPathStatus;

struct NavMeshTest : test::NavFixture {};

TEST_F(NavMeshTest, PathBendsAroundTheBlockAndNeverEntersIt) {
    ASSERT_TRUE(nav.build());
    EXPECT_GT(nav.polygon_count(), 0);
    const auto corners = nav.find_path(west, east);
    ASSERT_GE(corners.size(), 3u);  // at least one bend
    EXPECT_LT(glm::distance(corners.front(), west), 0.2f);
    EXPECT_LT(glm::distance(corners.back(), east), 0.2f);
    // Checks points between the corners too, since corners clear of the block could still be
    // joined by a line that cuts through it.
    for (const glm::vec3& p : samples(corners)) ASSERT_FALSE(block_box().contains(p, 0.2f)) << p.x << "," << p.z;
    // Around the shorter way: past a corner of the block, not much longer than the detour needs.
    const engine::NavPath path{NavPathStatus::Complete, corners};
    // The detour passes near z = 4.4, the block's edge at 4 plus some clearance. Each half is
    // about 9.13 m, as sqrt(64 + 19.36), so the limit is about 19.3 m against 16 m straight.
    EXPECT_LT(path.length(), 2.0f * glm::distance(west, glm::vec3(0, 0, 4.4f)) + 1.0f);
}

// A tile kept on disk is read back as the same mesh; other geometry, or a damaged or foreign file,
// is built anew (and the file written again).
TEST_F(NavMeshTest, ABuiltTileIsKeptOnDiskAndReadBackTheSame) {
    test::TempDir dir("navcache");
    nav.tile_cache_dir = dir.path / "cache";
    ASSERT_TRUE(nav.build());
    EXPECT_FALSE(nav.built_from_cache());
    // The path and the polygon count of this first build are what the later builds are measured
    // against.
    const auto path = nav.find_path(west, east);
    const int polygons = nav.polygon_count();
    ASSERT_TRUE(nav.build());
    EXPECT_TRUE(nav.built_from_cache());
    EXPECT_EQ(nav.polygon_count(), polygons);
    // Compared exactly, with no tolerance: a mesh read back must give the very same corners.
    EXPECT_EQ(nav.find_path(west, east), path);

    // The block now spans z = 1 to 9 and no longer lies evenly about the straight line, so the way
    // around it changes.
    block->transform().set_position({0, 1, 5});
    ASSERT_TRUE(nav.build());
    EXPECT_FALSE(nav.built_from_cache()) << "the moved block is other geometry";
    EXPECT_NE(nav.find_path(west, east), path);
    // Back to the place that the reference path was taken with; the damage cases below compare
    // with it.
    block->transform().set_position({0, 1, 0});

    // Damages every file in the folder, including those of the moved block, so no intact copy is
    // left to read.
    const auto damage = [&](auto&& write) {
        for (const auto& f : std::filesystem::directory_iterator(nav.tile_cache_dir)) {
            const auto size = std::filesystem::file_size(f.path());
            write(f.path(), size);
        }
    };
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&, std::uintmax_t)>>>
        damages{
            {"cut short", [](const auto& p, std::uintmax_t size) { std::filesystem::resize_file(p, size / 2); }},
            {"longer", [](const auto& p, std::uintmax_t) { std::ofstream(p, std::ios::app) << "x"; }},
            {"tile bytes scrambled",
             [](const auto& p, std::uintmax_t size) {
                 // Opening for both reading and writing does not truncate, so the length stays
                 // right and only the content is wrong. Of 1000 bytes, 500 to 749 are overwritten.
                 std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                 f.seekp(static_cast<std::streamoff>(size / 2));
                 f << std::string(static_cast<std::size_t>(size / 4), '\x5a');
             }},
            {"another file", [](const auto& p, std::uintmax_t) { std::ofstream(p, std::ios::trunc) << "hello"; }},
        };
    for (const auto& [what, write] : damages) {
        SCOPED_TRACE(what);
        damage(write);
        // Takes in whatever the build logs about the damaged file; its lines are not checked.
        engine::LogCapture quiet;
        ASSERT_TRUE(nav.build());
        EXPECT_FALSE(nav.built_from_cache());
        EXPECT_EQ(nav.find_path(west, east), path);
        // The build before this one must have replaced the damaged files, or this one could not
        // read them.
        ASSERT_TRUE(nav.build());
        EXPECT_TRUE(nav.built_from_cache()) << "written again";
        EXPECT_EQ(nav.find_path(west, east), path);
    }
}

TEST_F(NavMeshTest, InactiveAndDisabledSourcesAreLeftOut) {
    block->set_active(false);
    ASSERT_TRUE(nav.build());
    EXPECT_EQ(nav.find_path(west, east).size(), 2u);  // straight through where the block was
    // Active again, so that in the second half the disabled component alone keeps the block out.
    block->set_active(true);
    block->get_component<engine::NavMeshSource>()->set_enabled(false);
    ASSERT_TRUE(nav.build());
    EXPECT_EQ(nav.find_path(west, east).size(), 2u);
}

TEST_F(NavMeshTest, RotatedBlockIsAvoidedAlongItsTurnedFootprint) {
    block->transform().set_euler_angles({0, 90, 0});  // now 8 m along x, 4 m along z
    ASSERT_TRUE(nav.build());
    // The walk now runs along z, because the turned block lies with its long side across that way.
    const glm::vec3 south{0, 0, -8}, north{0, 0, 8};
    const auto corners = nav.find_path(south, north);
    ASSERT_GE(corners.size(), 3u);
    for (const glm::vec3& p : samples(corners)) ASSERT_FALSE(block_box().contains(p, 0.2f));
    // These two points tell the footprints apart: (0, 0, 3) would be inside the unturned block,
    // which reaches z = 4, and (3, 0, 0) would be outside it, as it reaches only x = 2.
    EXPECT_TRUE(nav.sample_position({0, 0, 3}, 0.5f).has_value());   // beside the turned block
    EXPECT_FALSE(nav.sample_position({3, 0, 0}, 0.5f).has_value());  // inside it
}

TEST_F(NavMeshTest, UnreachableAndOffMeshTargets) {
    ASSERT_TRUE(nav.build());
    // The island is walkable but not connected: a partial path ends at the nearest reachable point.
    const engine::NavPath partial = nav.calculate_path(west, {40, 0, 0});
    EXPECT_EQ(partial.status, NavPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    // The ground ends at x = 15 and the mesh somewhat before it, so the end may lie between 14.2
    // and 15.
    EXPECT_NEAR(partial.corners.back().x, 15.0f - 0.4f, 0.4f);
    // For the same target find_path gives nothing at all; a caller who wants the partial way must
    // use calculate_path.
    EXPECT_TRUE(nav.find_path(west, {40, 0, 0}).empty());
    // Far from any mesh.
    EXPECT_EQ(nav.calculate_path(west, {0, 0, 100}).status, NavPathStatus::Invalid);
    EXPECT_EQ(nav.calculate_path({0, 0, 100}, west).status, NavPathStatus::Invalid);
    // The search has a limit: 85 m beyond the ground's edge finds nothing, while half a metre
    // below does.
    EXPECT_FALSE(nav.closest_point({0, 0, 100}).has_value());
    // Just off the edge snaps back onto the mesh; sample_position honours its radius.
    const auto snapped = nav.closest_point({15.5f, 0, 0});
    ASSERT_TRUE(snapped.has_value());
    EXPECT_LT(snapped->x, 15.0f);
    // The point is 0.5 m from the ground's edge, but the mesh stops short of that edge, so this
    // radius does not reach it.
    EXPECT_FALSE(nav.sample_position({15.5f, 0, 0}, 0.5f).has_value());
    EXPECT_TRUE(nav.sample_position({15.5f, 0, 0}, 1.5f).has_value());
    // Half a metre above the block's top, yet the answer lies down on the ground and beyond the
    // block's side at x = 2.
    const auto above_block = nav.closest_point({1.5f, 2.5f, 0});  // the block's top is not walkable
    ASSERT_TRUE(above_block.has_value());
    EXPECT_NEAR(above_block->y, 0.0f, 0.15f);
    EXPECT_GT(above_block->x, 2.0f);
}

TEST_F(NavMeshTest, FailedBuildsAreLoggedAndLeaveNoMesh) {
    const struct {
        const char* what;
        std::vector<engine::NavBox> boxes;
        engine::NavMeshSettings settings;
        const char* message;
    } cases[] = {
        {"nothing", {}, {}, "no walkable geometry"},
        {"only obstacles", {engine::NavBox::make({0, 0, 0}, {5, 1, 5}, 0, NavArea::Obstacle)}, {}, "no walkable"},
        {"too small to stand on", {engine::NavBox::make({0, 0, 0}, {0.5f, 1, 0.5f})}, {}, "no walkable area"},
        {"huge for the cell size", {engine::NavBox::make({0, 0, 0}, {1e6f, 1, 1e6f})}, {}, "too large"},
        {"bad settings", {engine::NavBox::make({0, 0, 0}, {5, 1, 5})}, {.cell_size = 0}, "invalid"},
    };
    for (const auto& c : cases) {
        // A good build comes first in each round, so that is_built() being false afterwards shows
        // that the failed build dropped the earlier mesh.
        ASSERT_TRUE(nav.build());
        engine::LogCapture logs;
        nav.settings = c.settings;
        // Builds from the given boxes, not from the sources in the world, which would succeed.
        EXPECT_FALSE(nav.build(c.boxes)) << c.what;
        EXPECT_TRUE(logs.contains(c.message, LogLevel::Error)) << c.what;
        EXPECT_FALSE(nav.is_built()) << c.what;
        EXPECT_TRUE(nav.find_path(west, east).empty()) << c.what;
        // Without this the next round's good build would still run with this row's settings.
        nav.settings = {};
    }
}

TEST_F(NavMeshTest, SourceWithBrokenPlacementIsSkippedWithAnError) {
    // NAN would spread into every number worked out from the box, so the source has to be left out
    // as a whole.
    block->transform().set_position({NAN, 0, 0});
    engine::LogCapture logs;
    ASSERT_TRUE(nav.build());
    EXPECT_TRUE(logs.contains("block", LogLevel::Error));
    // The build goes on with the other sources, and the way is straight as if there were no block.
    EXPECT_EQ(nav.find_path(west, east).size(), 2u);
}

TEST(NavMeshScenes, BuiltWhenASceneStartsAndDroppedForASceneWithoutSources) {
    test::TestWorld w;
    w.load_scene("school", [](engine::World& world) {
        test::add_box(world, "ground", NavArea::Walkable, {0, -0.5f, 0}, {20, 1, 20});
    });
    // find_service does not create anything, so a result here means that loading the scene brought
    // the service into being. The test itself never calls build().
    auto* nav = w->find_service<engine::NavMesh>();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->is_built());
    EXPECT_EQ(nav->find_path({-5, 0, 0}, {5, 0, 0}).size(), 2u);
    engine::LogCapture logs;
    w.load_scene("menu", [](engine::World& world) { world.create("button"); });
    // The pointer is still good after the scene change, as the service belongs to the world and
    // only its mesh is dropped.
    EXPECT_FALSE(nav->is_built());
    EXPECT_FALSE(logs.contains("", LogLevel::Error));
}

}  // namespace
