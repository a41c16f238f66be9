// The crowd that moves the agents over the mesh: placing them where they stand, following outside moves,
// planning towards destinations and writing the crowd's moves back to their transforms.
#include "engine/nav/detail/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavMeshBuilder.h"

namespace engine {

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
// An agent this far (metres) from its goal is moved every kFarInterval-th frame, by that many frames'
// time, in turns: a crowd of a thousand costs about what the few hundred near the action do.
constexpr float kFarFromGoal = 20.0f;
constexpr int kFarInterval = 4;
}  // namespace

using detail::kWalkableFlag;

NavigationSystem::Impl::Impl() {
    filter.setIncludeFlags(kWalkableFlag);
    filter.setExcludeFlags(0);
}

NavigationSystem::Impl::~Impl() { FreeMesh(); }

void NavigationSystem::Impl::UseMesh(dtNavMesh* built, int polygonCount, const Scene& owner) {
    mesh = built;
    query = dtAllocNavMeshQuery();
    query->init(mesh, kMaxPolysPerQuery);
    polygons = polygonCount;
    meshScene = &owner;
    InitCrowd(std::max<int>(64, static_cast<int>(agents.size()) * 2));
}

void NavigationSystem::Impl::FreeMesh() {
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

void NavigationSystem::Impl::Detach(AgentState& a) {
    if (a.crowdIndex >= 0 && crowd) crowd->removeAgent(a.crowdIndex);
    a.crowdIndex = -1;
    a.parked = false;
    a.requested = false;
    a.agent->onMesh_ = false;
}

// An agent with nowhere to go leaves the crowd, which then spends nothing on it each frame; it stays on
// the mesh where it stands. Crowd agents no longer steer round it (its body still blocks them).
void NavigationSystem::Impl::Park(AgentState& a) {
    crowd->removeAgent(a.crowdIndex);
    a.crowdIndex = -1;
    a.parked = true;
    a.requested = false;
}

// Back into the crowd where it stands, to go somewhere.
bool NavigationSystem::Impl::Unpark(AgentState& a) {
    a.parked = false;
    dtPolyRef ref;
    Vector3 point;
    if (FindStanding(*a.agent, Feet(*a.agent), ref, point) && Place(a, point)) return true;
    a.agent->onMesh_ = false;
    return false;
}

void NavigationSystem::Impl::InitCrowd(int capacity) {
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

dtCrowdAgentParams NavigationSystem::Impl::ParamsOf(const NavMeshAgent& agent) const {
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
bool NavigationSystem::Impl::FindStanding(const NavMeshAgent& agent, Vector3 feet, dtPolyRef& ref,
                                          Vector3& onMesh) const {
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

Vector3 NavigationSystem::Impl::Feet(const NavMeshAgent& agent) const {
    return agent.transform().position() - Vector3(0, agent.baseOffset, 0);
}

bool NavigationSystem::Impl::Place(AgentState& a, Vector3 point) {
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
    return true;
}

void NavigationSystem::Impl::GrowCrowd() {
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
void NavigationSystem::Impl::Teleport(AgentState& a, dtPolyRef ref, Vector3 point) {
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

bool NavigationSystem::Impl::SnapTarget(Vector3 target, dtPolyRef& ref, Vector3& point) const {
    if (!query) return false;
    if (snapValid && target == snapInput) {
        ref = snapRef;
        point = snapPoint;
        return ref != 0;
    }
    float extents[3] = {kSnapExtentsXZ, kSnapExtentsY, kSnapExtentsXZ};
    float nearest[3];
    ref = 0;
    bool found = dtStatusSucceed(query->findNearestPoly(&target.x, extents, &filter, &ref, nearest)) && ref;
    point = found ? Vector3(nearest[0], nearest[1], nearest[2]) : target;
    if (!found) ref = 0;
    snapInput = target;
    snapPoint = point;
    snapRef = ref;
    snapValid = true;
    return found;
}

void NavigationSystem::Impl::Halt(AgentState& a) {
    crowd->resetMoveTarget(a.crowdIndex);
    dtCrowdAgent* ca = crowd->getEditableAgent(a.crowdIndex);
    dtVset(ca->dvel, 0, 0, 0);
    dtVset(ca->nvel, 0, 0, 0);
    dtVset(ca->vel, 0, 0, 0);
    ca->desiredSpeed = 0;
}

float NavigationSystem::Impl::StraightRemaining(const AgentState& a) const {
    const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex);
    Vector3 at(ca->npos[0], ca->npos[1], ca->npos[2]);
    float total = 0;
    for (int i = 0; i < ca->ncorners; ++i) {
        const float* c = &ca->cornerVerts[static_cast<size_t>(i) * 3];
        Vector3 corner(c[0], c[1], c[2]);
        total += glm::length(corner - at);
        at = corner;
    }
    bool complete = ca->ncorners > 0 && (ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!complete) total += glm::length(a.requestedTarget - at);
    return total;
}

// Near agents move every frame; those far from their goal, a quarter of them each frame, by four frames'
// time. The two groups are run as two crowd updates, each with the other group left out.
void NavigationSystem::Impl::UpdateCrowd(float dt) {
    const int turn = frame++ % kFarInterval;
    near.clear();
    farDue.clear();
    farWaiting.clear();
    for (auto& ap : agents) {
        const AgentState& a = *ap;
        if (a.crowdIndex < 0) continue;
        const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex);
        const bool far = a.requested && !a.arrived &&
                         dtVdist2DSqr(ca->npos, &a.requestedTarget.x) > kFarFromGoal * kFarFromGoal;
        if (!far)
            near.push_back(a.crowdIndex);
        else
            (a.crowdIndex % kFarInterval == turn ? farDue : farWaiting).push_back(a.crowdIndex);
        // Shortcuts along the path are looked for on one frame in four, agents taking turns (a far agent
        // on each of its moves): a path bends away from the straight line only slowly.
        dtCrowdAgentParams& params = crowd->getEditableAgent(a.crowdIndex)->params;
        if (far || a.crowdIndex % kFarInterval == turn)
            params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        else
            params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
    }
    auto setActive = [&](const std::vector<int>& group, bool active) {
        for (int index : group) crowd->getEditableAgent(index)->active = active;
    };
    setActive(farDue, false);
    setActive(farWaiting, false);
    crowd->update(dt, nullptr);
    if (!farDue.empty()) {
        setActive(near, false);
        setActive(farDue, true);
        crowd->update(dt * kFarInterval, nullptr);
        setActive(near, true);
    }
    setActive(farWaiting, true);
}

void NavigationSystem::Impl::Update(float dt) {
    for (auto& ap : agents) {
        AgentState& a = *ap;
        NavMeshAgent& agent = *a.agent;
        Vector3 feet = Feet(agent);
        if (a.parked) {
            const bool wantsToGo = agent.hasDestination_ && !agent.stopped_;
            if (!wantsToGo && glm::length(feet - a.lastFeet) <= kExternalMove) continue;
            // Pushed, or sent somewhere: back into the crowd from where it stands.
            if (!Unpark(a)) continue;
        }
        if (a.crowdIndex < 0) {
            dtPolyRef ref;
            Vector3 point;
            if (FindStanding(agent, feet, ref, point)) Place(a, point);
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

    if (crowd) UpdateCrowd(dt);

    for (auto& ap : agents) {
        AgentState& a = *ap;
        if (a.crowdIndex < 0) continue;
        NavMeshAgent& agent = *a.agent;
        const dtCrowdAgent* ca = crowd->getAgent(a.crowdIndex);
        if ((!agent.hasDestination_ || agent.stopped_) && dtVlenSqr(ca->vel) < 1e-8f) {
            Park(a);
            continue;
        }
        if (agent.hasDestination_ && !agent.stopped_ && a.requested && !a.arrived) {
            // Brake so as to come to rest at the stopping distance (the goal itself at 0): the crowd's own
            // slowing ignores the acceleration, so slow agents would overshoot and creep back.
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
        Vector3 flat(ca->vel[0], 0, ca->vel[2]);
        const bool turns = agent.updateRotation && glm::length(flat) > 0.05f;
        // Position and rotation in one change where both move: the agent's whole subtree is marked once.
        Quaternion facing =
            turns ? RotateTowards(t.rotation(), LookRotation(flat), agent.angularSpeed * dt) : Quaternion{};
        if (agent.updatePosition) {
            if (turns)
                t.SetPositionAndRotation(feet + Vector3(0, agent.baseOffset, 0), facing);
            else
                t.SetPosition(feet + Vector3(0, agent.baseOffset, 0));
            a.lastFeet = feet;
        } else if (turns) {
            t.SetRotation(facing);
        }
    }
}

}  // namespace engine
