#pragma once
// The world's navigation mesh (a service) and the path queries on it. Built from the NavMeshSource
// components of active objects after every scene has been built, or on demand with build().
// Also steps every enabled NavMeshAgent in FramePhase::Animation with game time.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/nav/nav_box.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_settings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshAgent;

enum class NavPathStatus {
    Complete,  // ends at the requested target (snapped onto the mesh)
    Partial,   // target not reachable: ends at the reachable point closest to it
    Invalid,   // no mesh, or start or target too far from it
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  // first is the start on the mesh, last the end
    float length() const;
};

class NavMesh : public Service {
public:
    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    NavMeshSettings settings;
    // Where built tiles are kept (see nav_tile_cache.h); empty builds every time. A new mesh service
    // starts with the program's default, itself empty until the program names one.
    static inline std::filesystem::path default_tile_cache_dir;
    std::filesystem::path tile_cache_dir = default_tile_cache_dir;
    // How far from a query point the mesh is searched (half extents): horizontal, vertical, horizontal.
    glm::vec3 search_extents{2.0f, 4.0f, 2.0f};

    // From the sources of active objects. On failure the old mesh is dropped, the reason is logged
    // and false is returned; queries then find nothing.
    bool build();
    bool build(const std::vector<NavBox>& boxes);
    void clear();

    bool is_built() const { return query_ != nullptr; }
    // The last build read its tile from tile_cache_dir.
    bool built_from_cache() const { return from_cache_; }
    int polygon_count() const { return polygon_count_; }
    // Changes on every build or clear, so holders of paths know to compute them again.
    int generation() const { return generation_; }

    NavPath calculate_path(const glm::vec3& from, const glm::vec3& to) const;
    // The corners of a complete path from `from` to `to`; empty when `to` cannot be reached.
    std::vector<glm::vec3> find_path(const glm::vec3& from, const glm::vec3& to) const;
    // The nearest mesh point within search_extents of p.
    std::optional<glm::vec3> closest_point(const glm::vec3& p) const;
    // The nearest mesh point no farther than max_distance from p.
    std::optional<glm::vec3> sample_position(const glm::vec3& p, float max_distance) const;

private:
    friend class NavMeshAgent;
    void add_agent(NavMeshAgent* agent);
    void remove_agent(NavMeshAgent* agent);
    void step_agents();
    bool adopt(NavTileData tile);
    bool nearest(const glm::vec3& p, const glm::vec3& extents, unsigned int& ref, glm::vec3& point) const;

    struct FreeMesh {
        void operator()(dtNavMesh* m) const;
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const;
    };

    World& world_;
    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    int polygon_count_ = 0;
    bool from_cache_ = false;
    int generation_ = 0;
    std::vector<Ref<NavMeshAgent>> agents_;
    int hook_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
