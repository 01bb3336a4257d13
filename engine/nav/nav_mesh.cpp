/*
 * Owns the Detour mesh and query of the running scene, answers path and nearest-point questions,
 * and steps the agents. When a scene starts, its sources become boxes, the boxes become a tile,
 * loaded from the cache or built, and the tile becomes the mesh and query. Queries first snap
 * their points onto the mesh and give an empty or Invalid result when nothing is built or near.
 * Each build or clear raises the generation, which tells holders of paths that theirs are old.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <string>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_tile_cache.h"

namespace engine {

namespace {
// A route through more polygons than this is cut off and comes out as Partial.
constexpr int max_path_polys = 2048;
constexpr int max_corners = 512;
constexpr int max_search_nodes = 8192;
}  // namespace

float NavPath::length() const {
    float total = 0.0f;
    // Starting at 1 makes a path with no corners or a single one 0 long.
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

void NavMesh::FreeMesh::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::FreeQuery::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh(World& world) : world_(world) {
    std::weak_ptr<bool> alive = alive_;
    // The scene manager outlives this service and cannot drop listeners: guard with `alive`.
    world_.scenes().on_scene_started([this, alive](int, const std::string& name) {
        if (alive.expired()) return;
        // With no source in the new scene, the previous scene's mesh must go, or queries would
        // still answer from it.
        if (world_.find_objects_of_type<NavMeshSource>().empty()) {
            clear();
            return;
        }
        if (build()) log_info("navigation mesh for scene '" + name + "': " + std::to_string(polygon_count_) + " polygons");
    });
    hook_ = world_.add_phase_hook(FramePhase::Animation, [this] { step_agents(); });
}

NavMesh::~NavMesh() {
    // Expires the weak pointer held by the scene listener, which cannot be removed and would
    // otherwise use a dead service.
    alive_.reset();
    world_.remove_phase_hook(hook_);
}

bool NavMesh::build() {
    std::vector<NavBox> boxes;
    for (NavMeshSource* source : world_.find_objects_of_type<NavMeshSource>()) {
        if (!source->enabled()) continue;
        NavBox box = source->world_box();
        // One bad placement costs only its own box; the rest still go into the mesh.
        if (!box.is_finite()) {
            log_error("navigation source '" + source->name() + "' has a non-finite placement; skipped");
            continue;
        }
        boxes.push_back(box);
    }
    return build(boxes);
}

bool NavMesh::build(const std::vector<NavBox>& boxes) {
    // Done first, so a build that fails leaves no mesh behind and the generation changes either
    // way.
    clear();
    from_cache_ = false;
    const std::uint64_t key = tile_cache_dir.empty() ? 0 : nav_tile_key(boxes, settings);
    const std::filesystem::path cached = tile_cache_dir.empty() ? std::filesystem::path() : nav_tile_file(tile_cache_dir, key);
    if (!cached.empty()) {
        // A cached tile that loads but is refused by Detour falls through to a fresh build, which
        // then saves over the same file.
        if (NavTileData tile = load_nav_tile(cached, key); tile.data && adopt(std::move(tile))) {
            from_cache_ = true;
            return true;
        }
    }
    NavTileData tile = build_nav_tile(boxes, settings);
    if (!tile.error.empty()) {
        log_error("navigation mesh not built: " + tile.error);
        return false;
    }
    // Saved before adopting, because adopt takes the tile's data away.
    if (!cached.empty()) save_nav_tile(tile, cached, key);
    return adopt(std::move(tile));
}

// Makes both Detour objects in locals and moves them into the members only when both work. If the
// query fails, the local mesh is freed together with the tile it has taken over.
bool NavMesh::adopt(NavTileData tile) {
    std::unique_ptr<dtNavMesh, FreeMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(tile.data.get(), tile.size, DT_TILE_FREE_DATA))) {
        log_error("navigation mesh not built: Detour refused the tile");
        return false;
    }
    // DT_TILE_FREE_DATA makes the mesh free this buffer, so letting go here avoids a second free.
    // If init fails, the buffer still belongs to `tile`.
    tile.data.release();  // owned by the mesh now
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), max_search_nodes))) {
        log_error("navigation mesh not built: the query could not be set up");
        return false;
    }
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    polygon_count_ = tile.polygon_count;
    return true;
}

void NavMesh::clear() {
    // The query points into the mesh, so it goes first.
    query_.reset();
    mesh_.reset();
    polygon_count_ = 0;
    ++generation_;
}

bool NavMesh::nearest(const glm::vec3& p, const glm::vec3& extents, dtPolyRef& ref, glm::vec3& point) const {
    if (!query_) return false;
    dtQueryFilter filter;
    ref = 0;
    float out[3];
    // Detour reports success even when no polygon lies in the search box, and leaves the reference
    // at 0.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, &filter, &ref, out)) || ref == 0) return false;
    point = glm::vec3(out[0], out[1], out[2]);
    return true;
}

std::optional<glm::vec3> NavMesh::closest_point(const glm::vec3& p) const {
    dtPolyRef ref;
    glm::vec3 point;
    if (!nearest(p, search_extents, ref, point)) return std::nullopt;
    return point;
}

std::optional<glm::vec3> NavMesh::sample_position(const glm::vec3& p, float max_distance) const {
    // The negated comparison turns away NaN as well as negative distances.
    if (!(max_distance >= 0.0f)) return std::nullopt;
    dtPolyRef ref;
    glm::vec3 point;
    if (!nearest(p, glm::vec3(max_distance), ref, point)) return std::nullopt;
    // The search covers a box, whose corners are farther than max_distance. With 1, a point off by
    // 0.9 in both x and z is found but lies about 1.27 away, so it is refused.
    if (glm::distance(p, point) > max_distance) return std::nullopt;
    return point;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a straight
// line through the chain to get the corners. Every early return hands back a path without corners
// whose status is still Invalid.
NavPath NavMesh::calculate_path(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    dtPolyRef start_ref, end_ref;
    glm::vec3 start, end;
    if (!nearest(from, search_extents, start_ref, start) || !nearest(to, search_extents, end_ref, end)) return path;
    dtQueryFilter filter;
    std::vector<dtPolyRef> polys(max_path_polys);
    int count = 0;
    const dtStatus status =
        query_->findPath(start_ref, end_ref, &start.x, &end.x, &filter, polys.data(), &count, max_path_polys);
    if (dtStatusFailed(status) || count == 0) return path;
    // Detour's chain ends at the polygon nearest the target when it cannot reach it, so a last
    // polygon other than the target's also means partial.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != end_ref;
    if (partial) {
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr))) return path;
        // The target lies outside the chain, so the line is aimed at the closest point of the last
        // polygon.
        end = glm::vec3(closest[0], closest[1], closest[2]);
    }
    std::vector<float> corners(3 * max_corners);
    int ncorners = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys.data(), count, corners.data(), nullptr,
                                                nullptr, &ncorners, max_corners)) ||
        ncorners == 0)
        return path;
    path.corners.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

std::vector<glm::vec3> NavMesh::find_path(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path = calculate_path(from, to);
    if (path.status != NavPathStatus::Complete) return {};
    // `corners` is a member of a local and would be copied without the explicit move.
    return std::move(path.corners);
}

void NavMesh::add_agent(NavMeshAgent* agent) {
    // An agent listed twice would be stepped twice a frame.
    for (const auto& a : agents_)
        if (a == agent) return;
    agents_.emplace_back(agent);
}

void NavMesh::remove_agent(NavMeshAgent* agent) {
    // Clears out references to destroyed agents at the same time.
    std::erase_if(agents_, [agent](const Ref<NavMeshAgent>& a) { return !a || a == agent; });
}

void NavMesh::step_agents() {
    const float dt = world_.time().delta;
    // A copy: an agent's step may enable or disable others.
    const std::vector<Ref<NavMeshAgent>> agents = agents_;
    // The copy may hold agents destroyed or disabled earlier in this loop, so each is checked just
    // before its step. One added during the loop gets its first step next frame.
    for (const auto& ref : agents)
        if (NavMeshAgent* agent = ref.get(); agent && agent->is_active_and_enabled()) agent->step(dt);
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
}

}  // namespace engine
