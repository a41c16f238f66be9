/*
 * Keeps one navigation mesh for the world and passes agents' requests to the crowd that walks them
 * over it. Build gathers collider geometry, reuses a cached mesh or cuts a new one, then places
 * the registered agents on it. SetDestination, SetStopped and ResetPath mostly set flags on the
 * agent and its AgentState, which Impl::Update acts on at the next navigation stage. An agent must
 * be registered first: without its state these calls do nothing.
 */
#include "engine/nav/NavigationSystem.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavCrowd.h"
#include "engine/nav/detail/NavGeometry.h"
#include "engine/nav/detail/NavMeshBuilder.h"

// The mesh is cut in detail/NavGeometry.cpp and detail/NavMeshBuilder.cpp, the crowd runs in
// detail/NavCrowd.cpp.
namespace engine {

using detail::AgentState;
using detail::BuildNavMeshData;
using detail::CollectGeometry;
using detail::MeshFromData;
using detail::NavGeometry;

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
    Impl& s = *impl_;
    auto started = std::chrono::steady_clock::now();
    NavGeometry geometry;
    if (root) {
        CollectGeometry(*root, settings.layerMask, geometry);
    } else {
        World::Current().scenes().ForEachLiveScene([&](Scene& scene) {
            for (GameObject* r : scene.GetRootGameObjects())
                CollectGeometry(*r, settings.layerMask, geometry);
        });
    }
    // From here a failure leaves the world with no mesh, since the old one is already gone.
    // Freeing also detaches every agent, so none keeps an index into the old crowd.
    s.FreeMesh();
    // Must be set before UseMesh, because InitCrowd reads settings.agentRadius: 0.5 gives max(2,
    // 0.5 * 4) = 2 metres.
    s.settings = settings;
    int polygons = 0;
    const std::vector<unsigned char>* cut = s.meshCache.Find(geometry, settings, polygons);
    s.lastBuildReused = cut != nullptr;
    std::vector<unsigned char> fresh;
    if (!cut) {
        fresh = BuildNavMeshData(geometry, settings, polygons);
        if (!fresh.empty()) s.meshCache.Add(geometry, settings, fresh, polygons);
        cut = &fresh;
    }
    dtNavMesh* mesh = MeshFromData(*cut);
    if (!mesh) return false;
    s.UseMesh(mesh, polygons, *owner);
    s.buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Agents already enabled stand on the new mesh at once where they can.
    for (auto& a : s.agents) {
        dtPolyRef ref;
        Vector3 point;
        // An agent that is not standing on the mesh stays detached, and Update tries it again each
        // frame.
        if (s.FindStanding(*a->agent, s.Feet(*a->agent), ref, point)) s.Place(*a, point);
    }
    return true;
}

void NavigationSystem::Clear() { impl_->FreeMesh(); }
bool NavigationSystem::HasMesh() const { return impl_->mesh != nullptr; }
int NavigationSystem::polygonCount() const { return impl_->polygons; }
double NavigationSystem::lastBuildMilliseconds() const { return impl_->buildMs; }
bool NavigationSystem::lastBuildReused() const { return impl_->lastBuildReused; }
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
    // The search covers a box, so a point can lie beyond the radius: with maxDistance 2, an offset
    // of (1.5, 0, 1.5) fits the box but is about 2.12 away.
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
    if (impl_->FindStanding(agent, impl_->Feet(agent), ref, point)) impl_->Place(a, point);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    AgentState* a = agent.state_;
    if (!a) return;
    // Detach comes first: it gives back the crowd slot and reaches the agent through the state
    // that the erase below destroys.
    impl_->Detach(*a);
    agent.state_ = nullptr;
    std::erase_if(impl_->agents, [&](const auto& p) { return p.get() == a; });
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
    AgentState* a = agent.state_;
    if (!a || !Impl::Steerable(*a)) return false;
    dtPolyRef ref;
    Vector3 point;
    if (!impl_->SnapTarget(target, ref, point)) return false;
    // Keeps the snapped mesh point, not the raw target. requested is left as it is, so Update
    // limits replanning: a goal shifted by 1 m waits until 0.2 s after the last request, while a
    // shift over 2 m does not wait.
    agent.destination_ = point;
    agent.hasDestination_ = true;
    a->destinationRef = ref;
    return true;
}

void NavigationSystem::SetStopped(NavMeshAgent& agent, bool stopped) {
    AgentState* a = agent.state_;
    if (!a || !Impl::Steerable(*a) || agent.stopped_ == stopped) return;
    agent.stopped_ = stopped;
    // A parked agent has crowdIndex -1, so Halt would have no crowd entry to work on.
    if (stopped && !a->parked) impl_->Halt(*a);
    a->requested = false;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    AgentState* a = agent.state_;
    if (!a || !Impl::Steerable(*a)) return;
    if (!a->parked) impl_->Halt(*a);
    agent.hasDestination_ = false;
    agent.stopped_ = false;
    a->requested = false;
    a->arrived = false;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    AgentState* a = agent.state_;
    // requested stays false until Update has passed the goal to the crowd, so a first destination
    // reads 0 until then.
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
    // Snapping comes before Detach, so a failed search leaves the agent and its path untouched.
    if (!impl_->SnapTarget(position, ref, point)) return false;
    impl_->Detach(*a);
    agent.hasDestination_ = false;
    agent.stopped_ = false;
    if (!impl_->Place(*a, point)) return false;
    if (agent.updatePosition) {
        agent.transform().SetPosition(point + Vector3(0, agent.baseOffset, 0));
        // Place took yOffset and lastFeet from the transform before it moved. Left alone, they
        // would make Update treat a warp of over 0.01 m as an outside push.
        a->yOffset = 0;
        a->lastFeet = point;
    }
    return true;
}

}  // namespace engine
