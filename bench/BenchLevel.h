/*
 * One box list feeds two sides: engine objects with box colliders, and triangles that pass through
 * the Recast steps into a Detour mesh, so both are timed on the same geometry. SpawnPoints reads
 * that list too, to keep agents off the crates, and RawCrowd places its agents there. The mesh
 * must exist before the crowd, which only borrows it, and positions are filled by Step.
 * RunWithRatios runs the registered benchmarks and afterwards pairs their times by name.
 */
#pragma once
// Shared by the physics and navigation benchmarks: a level-sized course, the same course fed straight to
// Recast/Detour, and a reporter that prints our layer's cost over the raw libraries'.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace bench {

// Centre and full edge lengths in metres, not half extents: a y of 0.75 with an sy of 1.5 puts the
// box's bottom at 0.
struct BoxSpec {
    float x, y, z, sx, sy, sz;
};

// A course 14 m wide and 150 m long (the longest level), low walls, and crates and pillars along it.
inline std::vector<BoxSpec> Course() {
    // The floor and the four walls must stay the first five entries, because SpawnPoints skips
    // them by index. The floor's centre is at -0.5 and it is 1 thick, so its top lies at y = 0.
    std::vector<BoxSpec> boxes = {{0, -0.5f, 0, 14, 1, 150},
                                  {-7.25f, 0.5f, 0, 0.5f, 1, 150},
                                  {7.25f, 0.5f, 0, 0.5f, 1, 150},
                                  {0, 0.5f, -75.25f, 14, 1, 0.5f},
                                  {0, 0.5f, 75.25f, 14, 1, 0.5f}};
    for (int i = 0; i < 24; ++i) {
        float z = -66 + i * 5.7f;
        // Crates cycle through x = -4, 0 and 4 while z runs from -66 to 65.1, which leaves a way
        // round each one.
        float x = (i % 3 - 1) * 4.0f;
        boxes.push_back({x, 0.75f, z, 1.5f, 1.5f, 1.5f});
    }
    return boxes;
}

inline engine::GameObject* BuildCourse() {
    engine::GameObject* root = engine::GameObject::Create("Course");
    for (const BoxSpec& b : Course()) {
        engine::GameObject* part = engine::GameObject::Create("Part");
        part->transform().SetParent(&root->transform());
        part->transform().SetPosition({b.x, b.y, b.z});
        // The size goes on the collider, with the same numbers CourseTriangles uses for its
        // corners.
        part->AddComponent<engine::BoxCollider>()->SetSize({b.sx, b.sy, b.sz});
    }
    return root;
}

// Appends 8 corners and 12 triangles per box. BuildRawNavMesh finds a triangle's box by dividing a
// vertex index by 8, so corners must not be shared between boxes.
inline void CourseTriangles(std::vector<float>& verts, std::vector<int>& tris) {
    static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const BoxSpec& b : Course()) {
        int base = static_cast<int>(verts.size() / 3);
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the side on each axis: 1 for x, 2 for y, 4 for z. Corner 5 is
            // therefore +x, -y, +z, and the face table above uses this numbering.
            verts.push_back(b.x + (i & 1 ? 0.5f : -0.5f) * b.sx);
            verts.push_back(b.y + (i & 2 ? 0.5f : -0.5f) * b.sy);
            verts.push_back(b.z + (i & 4 ? 0.5f : -0.5f) * b.sz);
        }
        for (const auto& f : faces) {
            tris.insert(tris.end(),
                        {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        }
    }
}

// The same Recast settings as our NavMesh defaults.
inline dtNavMesh* BuildRawNavMesh() {
    std::vector<float> verts;
    std::vector<int> tris;
    CourseTriangles(verts, tris);
    int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    // Winding: make every face's normal point out of its box, as Recast expects for walkable tops.
    for (int t = 0; t < nt; ++t) {
        float* a = &verts[tris[t * 3] * 3];
        float* b = &verts[tris[t * 3 + 1] * 3];
        float* c = &verts[tris[t * 3 + 2] * 3];
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        // Box centre: average of the box's eight corners.
        int base = (tris[t * 3] / 8) * 8;
        float centre[3] = {0, 0, 0};
        for (int k = 0; k < 8; ++k) rcVadd(centre, centre, &verts[(base + k) * 3]);
        for (float& v : centre) v /= 8;
        // The midpoint of a and c lies in the plane of the face, so its offset from the box centre
        // has a positive dot product with an outward normal. A negative one means the triangle is
        // wound inwards, and swapping two indices turns it.
        float mid[3], out[3];
        rcVadd(mid, a, c);
        for (float& v : mid) v *= 0.5f;
        rcVsub(out, mid, centre);
        if (rcVdot(n, out) < 0) std::swap(tris[t * 3 + 1], tris[t * 3 + 2]);
    }
    rcConfig cfg{};
    cfg.cs = 0.2f;
    cfg.ch = 0.1f;
    cfg.walkableSlopeAngle = 45;
    // Recast wants these limits in voxels, not metres: 2 m over 0.1 gives 20 and a 0.4 m climb
    // gives 4. The radius, 0.5 over 0.2, rounds up from 2.5 to 3 cells, so agents get at least the
    // clearance asked for.
    cfg.walkableHeight = static_cast<int>(std::ceil(2.0f / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(0.4f / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(0.5f / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells, hence the division by the square of the cell size.
    cfg.minRegionArea = static_cast<int>(1.0f / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs) * 0.05f);
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    std::vector<unsigned char> areas(nt, 0);
    // Marks by the slope of each triangle's normal, which is why the winding had to be settled
    // first; triangles left at 0 are not walkable.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb);
    // This filter has to come before the ledge filter, since it can make spans walkable again that
    // the ledge filter has ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    // Shrinks the walkable area by the agent radius, so a path for an agent's centre keeps its
    // body off walls and crates.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    // Flag 1 is what RawCrowd's filter includes; a polygon without it would be ignored by queries
    // and agents.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Unlike rcConfig, Detour takes these three in world units.
    p.walkableHeight = 2;
    p.walkableRadius = 0.5f;
    p.walkableClimb = 0.4f;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&p, &data, &size);
    dtNavMesh* mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the data block to the mesh, which frees it with itself. The block
    // holds its own copy of the polygons, so the Recast objects can go below; the caller owns the
    // returned mesh.
    mesh->init(data, size, DT_TILE_FREE_DATA);
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    return mesh;
}

// Spawn points on the floor, clear of the crates, in rows across the course.
inline std::vector<std::pair<float, float>> SpawnPoints(int count) {
    std::vector<std::pair<float, float>> points;
    std::vector<BoxSpec> boxes = Course();
    for (int row = 0; static_cast<int>(points.size()) < count && row < 1000; ++row) {
        for (int column = 0; column < 12 && static_cast<int>(points.size()) < count; ++column) {
            float x = -5.5f + column, z = -70.0f + row * 1.1f;
            bool clear = true;
            // Starts after the floor and walls. The 1.6 m is a crate's half width of 0.75 plus
            // 0.85 of room: the row at z = -66.7 loses x = -5.5 to -2.5 to the first crate and
            // keeps eight points.
            for (size_t b = 5; b < boxes.size(); ++b)
                if (std::abs(x - boxes[b].x) < 1.6f && std::abs(z - boxes[b].z) < 1.6f) clear = false;
            if (clear) points.push_back({x, z});
        }
    }
    return points;
}

// A crowd on a raw mesh chasing a target, with the same agent settings and replanning cadence as ours.
struct RawCrowd {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<float> since;
    std::vector<float> positions;

    RawCrowd(dtNavMesh* navMesh, int agents) : mesh(navMesh) {
        query = dtAllocNavMeshQuery();
        query->init(mesh, 4096);
        crowd = dtAllocCrowd();
        // Doubles from 64 until all agents fit, so 100 agents get 128 slots.
        int capacity = 64;
        while (capacity < agents) capacity *= 2;
        crowd->init(capacity, 2.0f, mesh);
        dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = 5;
        params.adaptiveRings = 2;
        params.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &params);
        filter.setIncludeFlags(1);
        *crowd->getEditableFilter(0) = filter;
        std::vector<std::pair<float, float>> spawns = SpawnPoints(agents);
        for (int i = 0; i < agents; ++i) {
            // Zeroed parameters select filter 0 and avoidance set 0, the two set up above.
            dtCrowdAgentParams ap{};
            ap.radius = 0.4f;
            ap.height = 2;
            ap.maxAcceleration = 8;
            ap.maxSpeed = 3.5f;
            ap.collisionQueryRange = ap.radius * 12;
            ap.pathOptimizationRange = ap.radius * 30;
            ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            ap.separationWeight = 2;
            float pos[3] = {spawns[i].first, 0, spawns[i].second};
            // Agents take the first free slot, so agent i has index i, which Step relies on.
            crowd->addAgent(pos, &ap);
        }
        // The huge start value makes every agent due at the first Step.
        since.assign(agents, 1e9f);
        positions.assign(agents * 3, 0);
    }
    // The mesh is not freed here: it belongs to the caller and must outlive the crowd.
    ~RawCrowd() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    void Step(const float* target, float dt) {
        float extents[3] = {2, 4, 2};
        float nearest[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(target, extents, &filter, &ref, nearest);
        for (size_t i = 0; i < since.size(); ++i) {
            since[i] += dt;
            // Without a polygon near the target ref stays 0 and the timers keep growing, so the
            // request is tried again on the next Step.
            if (since[i] >= 0.2f && ref) {
                crowd->requestMoveTarget(static_cast<int>(i), ref, nearest);
                since[i] = 0;
            }
        }
        crowd->update(dt, nullptr);
        for (size_t i = 0; i < since.size(); ++i) {
            const float* p = crowd->getAgent(static_cast<int>(i))->npos;
            positions[i * 3] = p[0];
            positions[i * 3 + 1] = p[1];
            positions[i * 3 + 2] = p[2];
        }
    }
};

// Console output plus one line per pair "<name>/engine" vs "<name>/raw" with the ratio of their CPU times
// (on a shared machine the wall clock also counts what other programs ran).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Adjusted times are in each benchmark's own unit, so both halves of a pair must use the
        // same one. A later run of the same name replaces the earlier.
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    void PrintRatios() const {
        for (const auto& [name, time] : times_) {
            auto slash = name.find("/engine");
            if (slash == std::string::npos) continue;
            // The 7 is the length of "/engine": "Walk/engine/100" looks up "Walk/raw/100" and is
            // printed as "Walk/100".
            std::string raw = name.substr(0, slash) + "/raw" + name.substr(slash + 7);
            auto it = times_.find(raw);
            // Skips a benchmark whose raw partner was filtered out, and avoids dividing by zero.
            if (it == times_.end() || it->second <= 0) continue;
            std::string label = name.substr(0, slash) + name.substr(slash + 7);
            std::printf("overhead %-32s %.3f (goal <= 1.1)\n", label.c_str(), time / it->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

// Ratios are printed after all runs, when both halves of each pair are in the map. They do not
// affect the exit code.
inline int RunWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
