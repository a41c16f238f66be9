/*
 * Turns world-space triangles into the bytes of a Detour tile by way of Recast, and turns such
 * bytes into live meshes. BuildNavMeshData first settles a cell size that keeps the grid within
 * bounds, then rasterises, filters, erodes, splits into regions, traces contours and builds
 * polygons. Each step reads the result of the one before, so one flag carries a failure down to a
 * shared check that returns empty bytes. MeshFromData answers empty bytes with null, and since it
 * copies its input, the same bytes can make several meshes.
 */
#include "engine/nav/detail/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
// A shipped course needs some 40,000 cells; a grid of kMaxGridCells takes about 50 MB and well under a
// second to build. Larger geometry is cut with coarser cells, up to kMaxCellCoarsening times the size
// asked for; geometry larger still gets no mesh rather than a build that exhausts memory.
constexpr double kMaxGridCells = 1 << 20;  // cells in all
constexpr double kMaxGridSide = 4096;      // cells along x or z
constexpr double kMaxCellCoarsening = 4;   // >= 1

std::string Metres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g m", value);
    return text;
}

// The cell size for this geometry: `asked`, or coarser when the grid would be too large; 0 when even the
// coarsest allowed cells would be too many (or the bounds are not finite).
float GridCellSize(const float* bmin, const float* bmax, float asked) {
    // Widened to double before subtracting, so that far-apart float bounds cannot overflow to
    // infinity. The height span serves the finiteness test only: the grid limits concern x and z.
    const double spanX = double(bmax[0]) - bmin[0], spanY = double(bmax[1]) - bmin[1];
    const double spanZ = double(bmax[2]) - bmin[2];
    const std::string spans = Metres(spanX) + " x " + Metres(spanZ);
    if (!std::isfinite(spanX + spanY + spanZ)) {
        Log::Warning("NavMesh: the walkable geometry has coordinates that are not finite; no mesh is built");
        return 0;
    }
    // The larger of two scales wins. With 0.1 m asked, 200 x 200 m is 4,000,000 cells, and
    // sqrt(4,000,000 / 1,048,576) gives 1.95, so cells of 0.195 m. A strip of 1000 x 10 m is
    // within the total, but its 10,000 cells along one side give 10,000 / 4096 = 2.44. The square
    // root is there because coarsening acts on both axes.
    const double cellsX = spanX / asked, cellsZ = spanZ / asked;
    const double coarsening =
        std::max({1.0, std::sqrt(cellsX * cellsZ / kMaxGridCells), std::max(cellsX, cellsZ) / kMaxGridSide});
    // An exact comparison works here: max returns the literal 1.0 itself when neither limit is
    // exceeded.
    if (coarsening == 1.0) return asked;
    if (coarsening > kMaxCellCoarsening) {
        Log::Warning("NavMesh: the walkable geometry spans " + spans + ", more than a grid of " +
                     std::to_string(static_cast<int>(kMaxGridCells)) + " cells (at most " +
                     std::to_string(static_cast<int>(kMaxGridSide)) + " a side) of up to " +
                     Metres(asked * kMaxCellCoarsening) + " can hold; no mesh is built");
        return 0;
    }
    // The limits set a scale, not an exact count: rounding the grid size may add a row or a column.
    const float coarser = static_cast<float>(asked * coarsening);
    Log::Warning("NavMesh: the walkable geometry spans " + spans + "; cells of " + Metres(coarser) +
                 " instead of " + Metres(asked) + " keep the grid within " +
                 std::to_string(static_cast<int>(kMaxGridCells)) + " cells");
    return coarser;
}

// Recast's working data for one build, freed whichever step fails.
struct RecastScratch {
    // False turns off Recast's own logging and timers.
    rcContext context{false};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // The free functions accept null, so a build that stopped early needs no checks here.
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detail);
    }
};
}  // namespace

std::vector<unsigned char> BuildNavMeshData(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                            int& polygons) {
    const std::vector<float>& vertices = geometry.vertices;
    const std::vector<int>& triangles = geometry.triangles;
    int nverts = static_cast<int>(vertices.size() / 3), ntris = static_cast<int>(triangles.size() / 3);
    // Must precede rcCalcBounds, which reads the first vertex without looking at the count.
    if (ntris == 0) {
        Log::Warning("NavMesh: no walkable geometry found");
        return {};
    }
    rcConfig cfg{};
    rcCalcBounds(vertices.data(), nverts, cfg.bmin, cfg.bmax);
    // The 1 cm floor keeps the divisions by cell size finite, and leaves 0 free to mean that no
    // mesh can be built; GridCellSize has then logged why.
    cfg.cs = GridCellSize(cfg.bmin, cfg.bmax, std::max(0.01f, settings.cellSize));
    if (cfg.cs == 0) return {};
    cfg.ch = std::max(0.01f, settings.cellHeight);
    cfg.walkableSlopeAngle = std::clamp(settings.agentMaxSlope, 0.0f, 90.0f);
    // From metres to whole cells, rounded to the cautious side: height and radius up, climb down.
    // With cells 0.2 m high, a height of 1.7 m becomes 9 cells and a climb of 0.5 m becomes 2. The
    // radius uses the cell size after any coarsening.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    // Works out to one square metre in cells: at 0.25 m, 20 / 0.0625 * 0.05 = 16.
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs) * 0.05f);
    // Detour's limit per polygon; its data builder refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastScratch r;
    rcContext* ctx = &r.context;
    r.solid = rcAllocHeightfield();
    // Zero is Recast's null area. The marking below only sets the triangles that are flat enough,
    // so the rest rely on this start value.
    std::vector<unsigned char> areas(ntris, 0);
    bool ok = r.solid &&
              rcCreateHeightfield(ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        rcMarkWalkableTriangles(ctx, cfg.walkableSlopeAngle, vertices.data(), nverts, triangles.data(), ntris,
                                areas.data());
        ok = rcRasterizeTriangles(ctx, vertices.data(), nverts, triangles.data(), areas.data(), ntris,
                                  *r.solid, cfg.walkableClimb);
    }
    if (ok) {
        // The first filter can make spans walkable again, while the next two only take walkability
        // away, so they must come later to have the last word.
        rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *r.solid);
        rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
        rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *r.solid);
        r.compact = rcAllocCompactHeightfield();
        ok = r.compact &&
             rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact);
    }
    // Pulls the walkable area in by the agent's radius, so that the mesh describes where an
    // agent's centre may be. It has to happen before regions are formed.
    ok = ok && rcErodeWalkableArea(ctx, cfg.walkableRadius, *r.compact);
    if (settings.watershedRegions) {
        // Watershed partitioning grows regions from this distance field; the monotone one does
        // without it.
        ok = ok && rcBuildDistanceField(ctx, *r.compact);
        ok = ok && rcBuildRegions(ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    } else {
        ok = ok && rcBuildRegionsMonotone(ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    }
    if (ok) {
        r.contours = rcAllocContourSet();
        ok = r.contours &&
             rcBuildContours(ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours);
    }
    if (ok) {
        r.polyMesh = rcAllocPolyMesh();
        ok = r.polyMesh && rcBuildPolyMesh(ctx, *r.contours, cfg.maxVertsPerPoly, *r.polyMesh);
    }
    if (ok && r.polyMesh->npolys > 0) {
        r.detail = rcAllocPolyMeshDetail();
        ok = r.detail && rcBuildPolyMeshDetail(ctx, *r.polyMesh, *r.compact, cfg.detailSampleDist,
                                               cfg.detailSampleMaxError, *r.detail);
    }
    if (!ok || !r.detail || r.polyMesh->npolys == 0) {
        Log::Warning("NavMesh: the geometry gave no walkable area");
        return {};
    }
    // Polygons left at 0 match no include flag, so queries skip them. The flags must be set before
    // Detour copies them into its data.
    for (int i = 0; i < r.polyMesh->npolys; ++i)
        r.polyMesh->flags[i] = r.polyMesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = r.polyMesh->verts;
    params.vertCount = r.polyMesh->nverts;
    params.polys = r.polyMesh->polys;
    params.polyAreas = r.polyMesh->areas;
    params.polyFlags = r.polyMesh->flags;
    params.polyCount = r.polyMesh->npolys;
    params.nvp = r.polyMesh->nvp;
    params.detailMeshes = r.detail->meshes;
    params.detailVerts = r.detail->verts;
    params.detailVertsCount = r.detail->nverts;
    params.detailTris = r.detail->tris;
    params.detailTriCount = r.detail->ntris;
    // These three stay in metres, unlike their namesakes in cfg. The polygon vertices are in
    // cells, and cs and ch below scale them back, so both must be the sizes the grid was cut with.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, r.polyMesh->bmin);
    rcVcopy(params.bmax, r.polyMesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Detour indexes vertices with 16 bits and refuses 65,535 or more.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Warning("NavMesh: could not create the navigation data (too many vertices?)");
        return {};
    }
    std::vector<unsigned char> bytes(data, data + dataSize);
    dtFree(data);
    // Set on success only; after an empty result the caller's count is unchanged.
    polygons = r.polyMesh->npolys;
    return bytes;
}

// Detour writes links into the buffer it is given, so a mesh must not work on the caller's bytes
// directly.
dtNavMesh* MeshFromData(const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) return nullptr;
    // The mesh owns and frees its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!data || !mesh) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    std::copy(bytes.begin(), bytes.end(), data);
    // DT_TILE_FREE_DATA hands the buffer to the mesh only once init succeeds, hence the separate
    // dtFree on failure.
    if (dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        Log::Warning("NavMesh: could not initialise the navigation mesh");
        return nullptr;
    }
    return mesh;
}

}  // namespace engine::detail
