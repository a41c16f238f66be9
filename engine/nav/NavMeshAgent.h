#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct AgentState;
}

// Moves its transform along the navigation mesh towards a destination, steered by the crowd each frame
// (FrameStage::Navigation) and yawed towards its motion. Units: metres, seconds, degrees. Only the crowd's
// moves are written: a halted agent leaves its transform to others, and its height above the mesh (kept
// within the vertical reach) follows whatever settles it there, such as a body resting on the floor.
//
// The agent stands on the mesh when a mesh point lies within 0.3 m vertically (and its radius plus 0.5 m
// horizontally) of its position minus baseOffset. When it is not there (falling after a spawn, flying from
// a push) it is off the mesh: it does not move its transform and isOnNavMesh is false; it is placed again
// as soon as it stands on the mesh. When something else moves its transform while it is on the mesh (a
// physics push along the floor), it carries on from there towards its destination.
// A disabled agent never moves its transform; enabling places it with no path.
class NavMeshAgent : public Component {
public:
    ENGINE_COMPONENT(NavMeshAgent)

    float speed = 3.5f;           // metres per second, top speed
    float angularSpeed = 120.0f;  // degrees per second of yaw
    float acceleration = 8.0f;    // metres per second², also used to brake
    float stoppingDistance = 0;   // metres: stops this close to the destination
    float radius = 0.5f;          // metres, for avoidance between agents
    float height = 2.0f;          // metres
    float baseOffset = 0;         // metres from the mesh surface up to the transform's position
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path to the mesh point nearest `target`. False (logged) when the agent is not active and on
    // the mesh, or no mesh point is near the target.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool isOnNavMesh() const { return onMesh_; }
    bool hasPath() const { return hasDestination_; }
    // Halts the agent at once (its velocity drops to zero, so a push can move it), keeping its destination;
    // false resumes it. Logged when not on the mesh.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    // Forgets the destination; also clears isStopped, so that the next destination moves the agent again.
    void ResetPath();
    // Metres left along the path; 0 without one.
    float remainingDistance() const;
    Vector3 velocity() const;  // metres per second
    // Moves the agent to the mesh point nearest `position`, without a path. False if there is none.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationSystem;
    NotCopied<detail::AgentState*> state_;
    // Written by the navigation system; a copy has not been placed yet.
    NotCopied<Vector3> destination_;
    NotCopied<bool> onMesh_;
    NotCopied<bool> hasDestination_;
    NotCopied<bool> stopped_;
};

}  // namespace engine
