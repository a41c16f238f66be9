#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {
struct AgentState {
    NavMeshAgent* agent = nullptr;
    int crowdIndex = -1;          // -1 while off the mesh
    Vector3 lastFeet{0};          // feet position last written to (or seen on) the transform
    Vector3 lastMeshPosition{0};  // crowd position at the last write
    float yOffset = 0;            // metres from the mesh surface to the feet, within the vertical reach
    bool requested = false;       // the crowd has the current destination
    Vector3 requestedTarget{0};
    unsigned int destinationRef = 0;  // mesh polygon of the destination
    float sinceRequest = 0;           // seconds
    bool arrived = false;             // held within stoppingDistance
    float lastSpeed = -1, lastAcceleration = -1, lastRadius = -1, lastHeight = -1;
};
}  // namespace detail

using detail::AgentState;

namespace {
// Vertical reach (metres) within which an agent counts as standing on the mesh.
constexpr float kVerticalTolerance = 0.3f;
// Horizontal reach beyond the agent's radius (metres) within which it counts as standing on the mesh.
constexpr float kHorizontalSlack = 0.5f;
// A transform this far (metres) from where the agent put it was moved by something else.
constexpr float kExternalMove = 0.01f;
// A moving destination is planned again at most this often (seconds), unless it jumped far.
constexpr float kReplanInterval = 0.2f;
constexpr float kFarJump = 2.0f;
constexpr float kSnapExtentsXZ = 2.0f, kSnapExtentsY = 4.0f;  // metres searched around a destination
constexpr int kMaxPolysPerQuery = 4096;
constexpr unsigned short kWalkableFlag = 1;

struct RecastScratch {
    rcContext context{false};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
        rcFreePolyMeshDetail(detail);
    }
};

void AddBox(const BoxCollider& box, std::vector<float>& vertices, std::vector<int>& triangles) {
    const Matrix4& toWorld = box.transform().localToWorldMatrix();
    Vector3 c = box.center(), h = box.size() * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3(
            toWorld * Vector4(c + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1));
    Vector3 middle = Vector3(toWorld * Vector4(c, 1));
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : corners) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    for (const auto& f : faces) {
        int q[4] = {f[0], f[1], f[2], f[3]};
        Vector3 n = glm::cross(corners[q[1]] - corners[q[0]], corners[q[2]] - corners[q[0]]);
        Vector3 faceMid = (corners[q[0]] + corners[q[2]]) * 0.5f;
        if (glm::dot(n, faceMid - middle) < 0)
            std::swap(q[1], q[3]);  // face outwards whatever the scale sign
        triangles.insert(triangles.end(),
                         {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
    }
}

void AddMesh(const MeshCollider& collider, std::vector<float>& vertices, std::vector<int>& triangles) {
    MeshPtr mesh = collider.sharedMesh();
    if (!mesh) return;
    const Matrix4& toWorld = collider.transform().localToWorldMatrix();
    int base = static_cast<int>(vertices.size() / 3);
    const auto& v = mesh->vertices();
    for (const Vector3& p : v) {
        Vector3 w = Vector3(toWorld * Vector4(p, 1));
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    const auto& t = mesh->triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        triangles.insert(triangles.end(), {base + static_cast<int>(t[i]), base + static_cast<int>(t[i + 1]),
                                           base + static_cast<int>(t[i + 2])});
    }
}

bool Counts(const Collider& collider, uint32_t mask) {
    if (!collider.enabled() || collider.isTrigger() || !collider.gameObject().activeInHierarchy())
        return false;
    if (collider.gameObject().destroyRequested()) return false;
    if (!((mask >> (collider.gameObject().layer & 31)) & 1u)) return false;
    Rigidbody* body = collider.gameObject().GetComponentInParent<Rigidbody>();
    return !(body && body->enabled());
}

void CollectGeometry(GameObject& root, uint32_t mask, std::vector<float>& vertices,
                     std::vector<int>& triangles) {
    for (BoxCollider* box : root.GetComponentsInChildren<BoxCollider>())
        if (Counts(*box, mask)) AddBox(*box, vertices, triangles);
    for (MeshCollider* mesh : root.GetComponentsInChildren<MeshCollider>())
        if (Counts(*mesh, mask)) AddMesh(*mesh, vertices, triangles);
}
}  // namespace

struct NavigationSystem::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;
    dtQueryFilter filter;
    const Scene* meshScene = nullptr;
    NavMeshBuildSettings settings;
    int polygons = 0;
    double buildMs = 0;
    std::vector<std::unique_ptr<AgentState>> agents;  // registration order

    Impl() {
        filter.setIncludeFlags(kWalkableFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { FreeMesh(); }

    void FreeMesh() {
        snapValid = false;
        for (auto& a : agents) Detach(*a);
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        crowdCapacity = 0;
        meshScene = nullptr;
        polygons = 0;
    }

    void Detach(AgentState& a) {
        if (a.crowdIndex >= 0 && crowd) crowd->removeAgent(a.crowdIndex);
        a.crowdIndex = -1;
        a.requested = false;
        a.agent->onMesh_ = false;
    }

    void InitCrowd(int capacity) {
        for (auto& a : agents) Detach(*a);
        if (!crowd) crowd = dtAllocCrowd();
        crowdCapacity = capacity;
        crowd->init(capacity, std::max(2.0f, settings.agentRadius * 4), mesh);
        // One cheap avoidance setting: crowds of a fight-sized level stay affordable.
        dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = 5;
        params.adaptiveRings = 2;
        params.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &params);
        *crowd->getEditableFilter(0) = filter;
    }

    dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.01f, agent.radius);
        p.height = std::max(0.01f, agent.height);
        p.maxAcceleration = std::max(0.0f, agent.acceleration);
        p.maxSpeed = std::max(0.0f, agent.speed);
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.separationWeight = 2.0f;
        return p;
    }

    // Mesh point under `feet`, if the agent stands there.
    bool FindStanding(const NavMeshAgent& agent, Vector3 feet, dtPolyRef& ref, Vector3& onMesh) const {
        if (!query) return false;
        float reach = std::max(0.01f, agent.radius) + kHorizontalSlack;
        float extents[3] = {reach, kVerticalTolerance, reach};
        float nearest[3];
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(&feet.x, extents, &filter, &ref, nearest)) || !ref)
            return false;
        onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
        return std::abs(onMesh.y - feet.y) <= kVerticalTolerance;
    }

    Vector3 Feet(const NavMeshAgent& agent) const {
        return agent.transform().position() - Vector3(0, agent.baseOffset, 0);
    }

    bool Place(AgentState& a, dtPolyRef ref, Vector3 point) {
        if (!crowd) return false;
        dtCrowdAgentParams params = ParamsOf(*a.agent);
        int index = crowd->addAgent(&point.x, &params);
        if (index < 0) {
            GrowCrowd();
            index = crowd->addAgent(&point.x, &params);
            if (index < 0) return false;
        }
        a.crowdIndex = index;
        Vector3 feet = Feet(*a.agent);
        a.lastFeet = feet;
        a.lastMeshPosition = point;
        a.yOffset = std::clamp(feet.y - point.y, -kVerticalTolerance, kVerticalTolerance);
        a.requested = false;
        a.arrived = false;
        a.lastSpeed = a.agent->speed;
        a.lastAcceleration = a.agent->acceleration;
        a.lastRadius = a.agent->radius;
        a.lastHeight = a.agent->height;
        a.agent->onMesh_ = true;
        (void)ref;  // the crowd finds the polygon again from the point
        return true;
    }

    void GrowCrowd() {
        int active = 0;
        for (auto& a : agents) active += a->crowdIndex >= 0;
        if (active < crowdCapacity) return;
        // Re-initialising drops every agent; they are placed again where they stand.
        std::vector<AgentState*> placed;
        for (auto& a : agents)
            if (a->crowdIndex >= 0) placed.push_back(a.get());
        InitCrowd(crowdCapacity * 2);
        for (AgentState* a : placed) {
            dtPolyRef ref;
            Vector3 point;
            if (FindStanding(*a->agent, a->lastFeet, ref, point)) {
                dtCrowdAgentParams params = ParamsOf(*a->agent);
                a->crowdIndex = crowd->addAgent(&point.x, &params);
                a->agent->onMesh_ = a->crowdIndex >= 0;
            }
        }
    }

    // Moves a crowd agent to `point` without losing its destination.
    void Teleport(AgentState& a, dtPolyRef ref, Vector3 point) {
        dtCrowdAgent* ca = crowd->getEditableAgent(a.crowdIndex);
        ca->corridor.reset(ref, &point.x);
        ca->boundary.reset();
        ca->partial = false;
        ca->topologyOptTime = 0;
        ca->nneis = 0;
        dtVcopy(ca->npos, &point.x);
        ca->state = DT_CROWDAGENT_STATE_WALKING;
        a.lastMeshPosition = point;
        a.requested = false;  // plan again from here
    }

    // Many agents chase one target: the last snap is kept for the next caller with the same point.
    mutable Vector3 snapInput{0}, snapPoint{0};
    mutable dtPolyRef snapRef = 0;
    mutable bool snapValid = false;

    bool SnapTarget(Vector3 target, dtPolyRef& ref, Vector3& point) const {
        if (!query) return false;
        if (snapValid && target == snapInput) {
            ref = snapRef;
            point = snapPoint;
            return ref != 0;
        }
        float extents[3] = {kSnapExtentsXZ, kSnapExtentsY, kSnapExtentsXZ};
        float nearest[3];
        ref = 0;
        bool found =
            dtStatusSucceed(query->findNearestPoly(&target.x, extents, &filter, &ref, nearest)) && ref;
        point = found ? Vector3(nearest[0], nearest[1], nearest[2]) : target;
        if (!found) ref = 0;
        snapInput = target;
        snapPoint = point;
        snapRef = ref;
        snapValid = true;
        return found;
    }

    void Halt(AgentState& a) {
        crowd->resetMoveTarget(a.crowdIndex);
        dtCrowdAgent* ca = crowd->getEditableAgent(a.crowdIndex);
        dtVset(ca->dvel, 0, 0, 0);
        dtVset(ca->nvel, 0, 0, 0);
        dtVset(ca->vel, 0, 0, 0);
        ca->desiredSpeed = 0;
    }

    float StraightRemaining(const AgentState& a) const {
        const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex);
        Vector3 at(ca->npos[0], ca->npos[1], ca->npos[2]);
        float total = 0;
        for (int i = 0; i < ca->ncorners; ++i) {
            Vector3 corner(ca->cornerVerts[i * 3], ca->cornerVerts[i * 3 + 1], ca->cornerVerts[i * 3 + 2]);
            total += glm::length(corner - at);
            at = corner;
        }
        bool complete = ca->ncorners > 0 && (ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!complete) total += glm::length(a.requestedTarget - at);
        return total;
    }

    void Update(float dt) {
        for (auto& ap : agents) {
            AgentState& a = *ap;
            NavMeshAgent& agent = *a.agent;
            Vector3 feet = Feet(agent);
            if (a.crowdIndex < 0) {
                dtPolyRef ref;
                Vector3 point;
                if (FindStanding(agent, feet, ref, point)) Place(a, ref, point);
                if (a.crowdIndex < 0) continue;
            } else if (glm::length(feet - a.lastFeet) > kExternalMove) {
                // Something else moved the transform: follow it while it stands on the mesh.
                dtPolyRef ref;
                Vector3 point;
                if (!FindStanding(agent, feet, ref, point)) {
                    Detach(a);  // falling or flying: placed again when it lands
                    continue;
                }
                Vector3 flat = feet - a.lastFeet;
                flat.y = 0;
                if (glm::length(flat) > kExternalMove) Teleport(a, ref, point);
                a.yOffset = std::clamp(feet.y - point.y, -kVerticalTolerance, kVerticalTolerance);
                a.lastFeet = feet;
            }
            if (agent.speed != a.lastSpeed || agent.acceleration != a.lastAcceleration ||
                agent.radius != a.lastRadius || agent.height != a.lastHeight) {
                dtCrowdAgentParams params = ParamsOf(agent);
                crowd->updateAgentParameters(a.crowdIndex, &params);
                a.lastSpeed = agent.speed;
                a.lastAcceleration = agent.acceleration;
                a.lastRadius = agent.radius;
                a.lastHeight = agent.height;
            }
            a.sinceRequest += dt;
            if (agent.hasDestination_ && !agent.stopped_) {
                dtPolyRef ref = a.destinationRef;
                Vector3 point = agent.destination_;
                if (a.arrived) {
                    const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex);
                    Vector3 at(ca->npos[0], ca->npos[1], ca->npos[2]);
                    if (glm::length(point - at) > agent.stoppingDistance + 0.05f) a.arrived = false;
                }
                if (!a.arrived) {
                    float moved = glm::length(point - a.requestedTarget);
                    if (!a.requested ||
                        (moved > 0.05f && (a.sinceRequest >= kReplanInterval || moved > kFarJump))) {
                        crowd->requestMoveTarget(a.crowdIndex, ref, &point.x);
                        a.requested = true;
                        a.requestedTarget = point;
                        a.sinceRequest = 0;
                    }
                }
            }
        }

        if (crowd) crowd->update(dt, nullptr);

        for (auto& ap : agents) {
            AgentState& a = *ap;
            if (a.crowdIndex < 0) continue;
            NavMeshAgent& agent = *a.agent;
            const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex);
            if (agent.hasDestination_ && !agent.stopped_ && a.requested && !a.arrived &&
                agent.stoppingDistance > 0) {
                // Brake so as to come to rest at the stopping distance.
                float speedNow = dtVlen(ca->vel);
                float braking = agent.acceleration > 0 ? speedNow * speedNow / (2 * agent.acceleration) : 0;
                if (StraightRemaining(a) <= agent.stoppingDistance + braking) {
                    crowd->resetMoveTarget(a.crowdIndex);
                    a.arrived = true;
                }
            }
            Vector3 position(ca->npos[0], ca->npos[1], ca->npos[2]);
            // Only a crowd move is written, so a halted agent leaves its transform to others (physics).
            if (glm::length(position - a.lastMeshPosition) <= 1e-5f) continue;
            a.lastMeshPosition = position;
            Transform& t = agent.transform();
            Vector3 feet = position + Vector3(0, a.yOffset, 0);
            if (agent.updatePosition) {
                t.SetPosition(feet + Vector3(0, agent.baseOffset, 0));
                a.lastFeet = feet;
            }
            Vector3 flat(ca->vel[0], 0, ca->vel[2]);
            if (agent.updateRotation && glm::length(flat) > 0.05f) {
                Quaternion target = LookRotation(flat);
                t.SetRotation(RotateTowards(t.rotation(), target, agent.angularSpeed * dt));
            }
        }
    }

    bool Build(GameObject* root, const NavMeshBuildSettings& s, Scene& owner) {
        auto started = std::chrono::steady_clock::now();
        std::vector<float> vertices;
        std::vector<int> triangles;
        if (root) {
            CollectGeometry(*root, s.layerMask, vertices, triangles);
        } else {
            World::Current().scenes().ForEachLiveScene([&](Scene& scene) {
                for (GameObject* r : scene.GetRootGameObjects())
                    CollectGeometry(*r, s.layerMask, vertices, triangles);
            });
        }
        FreeMesh();
        settings = s;
        int nverts = static_cast<int>(vertices.size() / 3), ntris = static_cast<int>(triangles.size() / 3);
        if (ntris == 0) {
            Log::Warning("NavMesh: no walkable geometry found");
            return false;
        }
        rcConfig cfg{};
        cfg.cs = std::max(0.01f, s.cellSize);
        cfg.ch = std::max(0.01f, s.cellHeight);
        cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 90.0f);
        cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
        cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
        cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
        cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
        cfg.maxSimplificationError = 1.3f;
        cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
        cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs) * 0.05f);
        cfg.maxVertsPerPoly = 6;
        cfg.detailSampleDist = cfg.cs * 6;
        cfg.detailSampleMaxError = cfg.ch;
        rcCalcBounds(vertices.data(), nverts, cfg.bmin, cfg.bmax);
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

        RecastScratch r;
        rcContext* ctx = &r.context;
        r.solid = rcAllocHeightfield();
        std::vector<unsigned char> areas(ntris, 0);
        bool ok = r.solid && rcCreateHeightfield(ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                                 cfg.cs, cfg.ch);
        if (ok) {
            rcMarkWalkableTriangles(ctx, cfg.walkableSlopeAngle, vertices.data(), nverts, triangles.data(),
                                    ntris, areas.data());
            ok = rcRasterizeTriangles(ctx, vertices.data(), nverts, triangles.data(), areas.data(), ntris,
                                      *r.solid, cfg.walkableClimb);
        }
        if (ok) {
            rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *r.solid);
            rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
            rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *r.solid);
            r.compact = rcAllocCompactHeightfield();
            ok = r.compact &&
                 rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact);
        }
        ok = ok && rcErodeWalkableArea(ctx, cfg.walkableRadius, *r.compact);
        if (s.watershedRegions) {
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
            return false;
        }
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
        params.walkableHeight = s.agentHeight;
        params.walkableRadius = s.agentRadius;
        params.walkableClimb = s.agentMaxClimb;
        rcVcopy(params.bmin, r.polyMesh->bmin);
        rcVcopy(params.bmax, r.polyMesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
            Log::Warning("NavMesh: could not create the navigation data (too many vertices?)");
            return false;
        }
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
            dtFree(data);
            dtFreeNavMesh(mesh);
            mesh = nullptr;
            Log::Warning("NavMesh: could not initialise the navigation mesh");
            return false;
        }
        query = dtAllocNavMeshQuery();
        query->init(mesh, kMaxPolysPerQuery);
        polygons = r.polyMesh->npolys;
        meshScene = &owner;
        InitCrowd(std::max<int>(64, static_cast<int>(agents.size()) * 2));
        buildMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        return true;
    }

    AgentState* StateOf(const NavMeshAgent& agent) const { return agent.state_; }
};

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {}
NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::Run(FrameStage stage, float deltaSeconds) {
    if (stage != FrameStage::Navigation || deltaSeconds <= 0 || !impl_->mesh) return;
    impl_->Update(deltaSeconds);
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
    if (impl_->meshScene == &scene) impl_->FreeMesh();
}

bool NavigationSystem::Build(GameObject* root, const NavMeshBuildSettings& settings) {
    Scene* owner = root && root->scene() ? root->scene() : &World::Current().scenes().GetActiveScene();
    bool ok = impl_->Build(root, settings, *owner);
    // Agents already enabled stand on the new mesh at once where they can.
    if (ok)
        for (auto& a : impl_->agents) {
            dtPolyRef ref;
            Vector3 point;
            if (impl_->FindStanding(*a->agent, impl_->Feet(*a->agent), ref, point))
                impl_->Place(*a, ref, point);
        }
    return ok;
}

void NavigationSystem::Clear() { impl_->FreeMesh(); }
bool NavigationSystem::HasMesh() const { return impl_->mesh != nullptr; }
int NavigationSystem::polygonCount() const { return impl_->polygons; }
double NavigationSystem::lastBuildMilliseconds() const { return impl_->buildMs; }
int NavigationSystem::agentCount() const { return static_cast<int>(impl_->agents.size()); }

bool NavigationSystem::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    if (!impl_->query || !(maxDistance > 0)) return false;
    float extents[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(impl_->query->findNearestPoly(&position.x, extents, &impl_->filter, &ref, nearest)) ||
        !ref)
        return false;
    Vector3 point(nearest[0], nearest[1], nearest[2]);
    float distance = glm::length(point - position);
    if (distance > maxDistance) return false;
    hit = {point, distance, true};
    return true;
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    if (agent.state_) return;
    auto state = std::make_unique<AgentState>();
    state->agent = &agent;
    agent.state_ = state.get();
    agent.hasDestination_ = false;
    agent.stopped_ = false;
    agent.onMesh_ = false;
    impl_->agents.push_back(std::move(state));
    AgentState& a = *agent.state_;
    dtPolyRef ref;
    Vector3 point;
    if (impl_->FindStanding(agent, impl_->Feet(agent), ref, point)) impl_->Place(a, ref, point);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    AgentState* a = agent.state_;
    if (!a) return;
    impl_->Detach(*a);
    agent.state_ = nullptr;
    std::erase_if(impl_->agents, [&](const auto& p) { return p.get() == a; });
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
    AgentState* a = agent.state_;
    if (!a || a->crowdIndex < 0) return false;
    dtPolyRef ref;
    Vector3 point;
    if (!impl_->SnapTarget(target, ref, point)) return false;
    agent.destination_ = point;
    agent.hasDestination_ = true;
    a->destinationRef = ref;
    return true;
}

void NavigationSystem::SetStopped(NavMeshAgent& agent, bool stopped) {
    AgentState* a = agent.state_;
    if (!a || a->crowdIndex < 0 || agent.stopped_ == stopped) return;
    agent.stopped_ = stopped;
    if (stopped) impl_->Halt(*a);
    a->requested = false;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    AgentState* a = agent.state_;
    if (!a || a->crowdIndex < 0) return;
    impl_->Halt(*a);
    agent.hasDestination_ = false;
    agent.stopped_ = false;
    a->requested = false;
    a->arrived = false;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    AgentState* a = agent.state_;
    if (!a || a->crowdIndex < 0 || !agent.hasDestination_ || !a->requested) return 0;
    return impl_->StraightRemaining(*a);
}

Vector3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
    AgentState* a = agent.state_;
    if (!a || a->crowdIndex < 0) return vec3::zero;
    const dtCrowdAgent* ca = impl_->crowd->getAgent(a->crowdIndex);
    return Vector3(ca->vel[0], ca->vel[1], ca->vel[2]);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vector3 position) {
    AgentState* a = agent.state_;
    if (!a || !impl_->query) return false;
    dtPolyRef ref;
    Vector3 point;
    if (!impl_->SnapTarget(position, ref, point)) return false;
    impl_->Detach(*a);
    agent.hasDestination_ = false;
    agent.stopped_ = false;
    if (!impl_->Place(*a, ref, point)) return false;
    if (agent.updatePosition) {
        agent.transform().SetPosition(point + Vector3(0, agent.baseOffset, 0));
        a->yOffset = 0;
        a->lastFeet = point;
    }
    return true;
}

}  // namespace engine
