#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class GameObject;
class NavMeshAgent;

// The world's navigation: the mesh, its query object and the crowd that moves the agents, once per frame
// at FrameStage::Navigation (not at all while time is stopped).
class NavigationSystem final : public WorldSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    static std::vector<FrameStage> Stages() { return {FrameStage::Navigation}; }
    void Run(FrameStage stage, float deltaSeconds) override;
    void OnSceneUnloading(Scene& scene) override;

    bool Build(GameObject* root, const NavMeshBuildSettings& settings);
    void Clear();
    bool HasMesh() const;
    bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance) const;
    int polygonCount() const;
    double lastBuildMilliseconds() const;
    // The last build found its mesh cut before, from the same geometry and settings, in this world.
    bool lastBuildReused() const;
    int agentCount() const;  // registered agents

    // Called by NavMeshAgent.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, Vector3 target);
    void SetStopped(NavMeshAgent& agent, bool stopped);
    void ResetPath(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent) const;
    Vector3 Velocity(const NavMeshAgent& agent) const;
    bool Warp(NavMeshAgent& agent, Vector3 position);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
