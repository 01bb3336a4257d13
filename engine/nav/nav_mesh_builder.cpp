/*
 * Turns boxes into triangles and runs them through Recast's stages to get the bytes of one Detour
 * tile. Each stage reads the result of the one before: voxel height field, compact field, regions,
 * contours, polygons, detail heights. Walkability starts as an area per triangle and is narrowed
 * by the filters and by erosion before any polygon exists. Every failure returns at once with a
 * text in error and no data, while the Recast objects built so far are freed by their owners.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <cmath>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace engine {

// The tile's memory comes from Detour's allocator, so it has to go back through dtFree and not
// delete.
void NavTileData::Free::operator()(unsigned char* p) const { dtFree(p); }

namespace {

// Recast reports through this context; its messages end up in our error text.
class BuildContext : public rcContext {
public:
    // True switches logging on; without it rcContext would not call doLog and last_error would
    // stay empty.
    BuildContext() : rcContext(true) {}
    std::string last_error;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Each error replaces the one before, so the text ends up holding the latest. The length
        // is given, so no terminator is needed.
        if (category == RC_LOG_ERROR) last_error.assign(msg, static_cast<std::size_t>(len));
    }
};

// Owns one Recast object and frees it with the function named in the template, on early returns
// too. The raw pointer may be null after a failed allocation, so test p before using * or ->.
template <class T, void (*Free)(T*)>
struct RecastPtr {
    T* p;
    explicit RecastPtr(T* raw) : p(raw) {}
    ~RecastPtr() { Free(p); }
    RecastPtr(const RecastPtr&) = delete;
    RecastPtr& operator=(const RecastPtr&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};

NavTileData fail(std::string why, const BuildContext& ctx) {
    NavTileData out;
    out.error = std::move(why);
    if (!ctx.last_error.empty()) out.error += " (" + ctx.last_error + ")";
    return out;
}

}  // namespace

NavTileData build_nav_tile(const std::vector<NavBox>& boxes, const NavMeshSettings& s) {
    BuildContext ctx;
    // Written as !(x > 0) so that NaN is refused along with zero and negative values.
    if (!(s.cell_size > 0.0f) || !(s.cell_height > 0.0f) || !(s.agent_height > 0.0f) || s.agent_radius < 0.0f ||
        s.agent_climb < 0.0f)
        return fail("invalid navigation mesh settings", ctx);

    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    bool any_walkable = false;
    for (const NavBox& box : boxes) {
        if (!box.is_finite()) continue;  // the caller logs these
        // areas runs in step with the triangles, one entry each; this is where the current box's
        // entries begin.
        const std::size_t first_tri = tris.size() / 3;
        box.append_triangles(verts, tris);
        const int count = static_cast<int>(tris.size() / 3 - first_tri);
        // New triangles start as not walkable. Those of an obstacle box stay that way, yet are
        // still rasterised and so take up space in the height field.
        areas.resize(tris.size() / 3, RC_NULL_AREA);
        if (box.area == NavArea::Walkable) {
            any_walkable = true;
            // Gets all vertices but only this box's triangles, and marks those no steeper than
            // max_slope; the sides of an upright box stay unwalkable.
            rcMarkWalkableTriangles(&ctx, s.max_slope, verts.data(), static_cast<int>(verts.size() / 3),
                                    tris.data() + 3 * first_tri, count, areas.data() + first_tri);
        }
    }
    if (!any_walkable) return fail("no walkable geometry", ctx);

    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.max_slope;
    // From here sizes are in voxels, rounded to the strict side: height and radius up, climb down.
    // With the defaults, 2.0 m of height is 20 cells, 0.4 m of climb is 4, and a 0.4 m radius is
    // 1.6 and becomes 2 cells, or 0.5 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_climb / s.cell_height));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cell_size);
    cfg.maxSimplificationError = 1.3f;
    // An area in columns, not metres: 2 m² at 0.25 m cells is 32.
    cfg.minRegionArea = static_cast<int>(s.min_region_area / (s.cell_size * s.cell_size));
    cfg.mergeRegionArea = 20 * 20;
    // Detour accepts no more than six vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * s.cell_size;
    cfg.detailSampleMaxError = s.cell_height;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Headroom above the highest top, so the tallest span still has room for an agent.
    cfg.bmax[1] += s.agent_height;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return fail("walkable geometry has no area", ctx);
    // Multiplied as long long, since the product of two ints could overflow before the comparison.
    // Must come before the height field is allocated, which is what it limits.
    if (static_cast<long long>(cfg.width) * cfg.height > s.max_grid_cells)
        return fail("navigation area too large for the cell size (" + std::to_string(cfg.width) + " x " +
                        std::to_string(cfg.height) + " cells)",
                    ctx);
    // Spans store their heights in a few bits, so anything taller would be clamped to the wrong
    // height.
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch > static_cast<float>(RC_SPAN_MAX_HEIGHT))
        return fail("navigation geometry too tall for the cell height", ctx);

    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the height field", ctx);
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("rasterising failed", ctx);
    // The order matters: this filter makes low obstacles within climbing height walkable again,
    // and the next two then take away ledges and places without headroom, including any it has
    // just restored.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the height field failed", ctx);
    // Pulls the edges in by the radius, so paths can later treat the agent as a point. Regions are
    // built from the distance field, so erosion has to come first.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding the walkable area failed", ctx);
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field failed", ctx);
    // The border is 0 because the whole mesh is a single tile with no neighbours to line up with.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("building regions failed", ctx);

    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("building contours failed", ctx);
    RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
        return fail("building polygons failed", ctx);
    // Recast counts an empty mesh as success, so narrow or small ground has to be caught here.
    if (pmesh->npolys == 0) return fail("no walkable area is left once the agent's radius is kept clear", ctx);
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh.p ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("building the detail mesh failed", ctx);

    // The default query filter includes only polygons with a flag set.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    // The params only point into pmesh and dmesh, which must stay alive until the tile has been
    // created.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these three in metres, not in the voxel counts used for cfg.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.agent_climb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("creating the navigation data failed", ctx);
    NavTileData out;
    // Ownership passes to the result here; the Recast meshes can go, as the tile holds its own
    // copy.
    out.data.reset(data);
    out.size = size;
    out.polygon_count = pmesh->npolys;
    return out;
}

}  // namespace engine
