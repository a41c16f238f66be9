#pragma once
// Private to the navigation implementation: never include from a header outside engine/nav/detail.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/detail/NavMeshCache.h"

namespace engine {

class NavMeshAgent;
class Scene;

namespace detail {
// What the crowd holds for one registered agent.
struct AgentState {
    NavMeshAgent* agent = nullptr;
    int crowdIndex = -1;          // -1 while off the mesh or parked
    bool parked = false;          // on the mesh but out of the crowd: it has nowhere to go and stands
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

// The mesh, its query object and the crowd behind NavigationSystem (NavCrowd.cpp); the mesh itself is
// cut by BuildNavMesh.
struct NavigationSystem::Impl {
    using AgentState = detail::AgentState;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;
    dtQueryFilter filter;
    const Scene* meshScene = nullptr;
    NavMeshBuildSettings settings;
    int polygons = 0;
    double buildMs = 0;
    bool lastBuildReused = false;
    detail::NavMeshCache meshCache;
    std::vector<std::unique_ptr<AgentState>> agents;  // registration order
    int frame = 0;                                    // crowd updates so far, for the far agents' turns
    std::vector<int> near, farDue, farWaiting;        // crowd indices, kept to reuse

    // Many agents chase one target: the last snap is kept for the next caller with the same point.
    mutable Vector3 snapInput{0}, snapPoint{0};
    mutable dtPolyRef snapRef = 0;
    mutable bool snapValid = false;

    Impl();
    ~Impl();

    // Takes ownership of a freshly built mesh of `owner` and sets up its query and crowd.
    void UseMesh(dtNavMesh* built, int polygonCount, const Scene& owner);
    void FreeMesh();

    void InitCrowd(int capacity);
    void GrowCrowd();
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) const;
    Vector3 Feet(const NavMeshAgent& agent) const;
    bool FindStanding(const NavMeshAgent& agent, Vector3 feet, dtPolyRef& ref, Vector3& onMesh) const;
    bool Place(AgentState& a, Vector3 point);
    void Detach(AgentState& a);
    void Park(AgentState& a);
    bool Unpark(AgentState& a);
    // In the crowd or parked beside it: what a script may steer.
    static bool Steerable(const AgentState& a) { return a.crowdIndex >= 0 || a.parked; }
    void Teleport(AgentState& a, dtPolyRef ref, Vector3 point);
    bool SnapTarget(Vector3 target, dtPolyRef& ref, Vector3& point) const;
    void Halt(AgentState& a);
    float StraightRemaining(const AgentState& a) const;
    void Update(float dt);
    void UpdateCrowd(float dt);
};

}  // namespace engine
