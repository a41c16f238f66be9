/*
 * Passes an agent's calls on to the navigation system, which keeps its working state and writes
 * its private fields. state_ is set by Register and cleared by Unregister, so null means the agent
 * is not registered. Commands that need a place on the mesh log an error without one, while the
 * queries quietly return zero.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

bool NavMeshAgent::SetDestination(Vector3 target) {
    auto* system = World::Current().FindSystem<NavigationSystem>();
    // onMesh_ can drop during play, for instance when a push lifts the agent off the floor, so a
    // call may fail here after earlier ones succeeded.
    if (!state_ || !system || !onMesh_) {
        Log::Error(
            "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    return system->SetDestination(*this, target);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    auto* system = World::Current().FindSystem<NavigationSystem>();
    if (!state_ || !system || !onMesh_) {
        Log::Error("\"isStopped\" can only be called on an active agent that has been placed on a NavMesh.");
        return;
    }
    system->SetStopped(*this, stopped);
}

void NavMeshAgent::ResetPath() {
    auto* system = World::Current().FindSystem<NavigationSystem>();
    if (!state_ || !system || !onMesh_) {
        Log::Error("\"ResetPath\" can only be called on an active agent that has been placed on a NavMesh.");
        return;
    }
    system->ResetPath(*this);
}

float NavMeshAgent::remainingDistance() const {
    auto* system = World::Current().FindSystem<NavigationSystem>();
    return state_ && system ? system->RemainingDistance(*this) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
    auto* system = World::Current().FindSystem<NavigationSystem>();
    return state_ && system ? system->Velocity(*this) : vec3::zero;
}

// Doesn't require onMesh_: an agent that is off the mesh can be put back on it this way.
bool NavMeshAgent::Warp(Vector3 position) {
    auto* system = World::Current().FindSystem<NavigationSystem>();
    return state_ && system && system->Warp(*this, position);
}

void NavMeshAgent::OnEnable() { World::Current().GetSystem<NavigationSystem>().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (auto* system = World::Current().FindSystem<NavigationSystem>()) system->Unregister(*this);
}

// Harmless after OnDisable, because Unregister returns at once when state_ is already null.
void NavMeshAgent::OnDestroy() {
    if (auto* system = World::Current().FindSystem<NavigationSystem>()) system->Unregister(*this);
}

}  // namespace engine
