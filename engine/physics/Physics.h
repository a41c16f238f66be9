#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current world's physics. Queries see every enabled collider of the live
// scenes in its current pose (pending transform changes are synced first); they hit triggers unless told
// otherwise; a collider containing the query's start is not reported.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest hit along the ray within maxDistance (metres).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // As Raycast, against the world as the last physics step left it: what moved or was added since is
    // not seen, and the simulation is left as it is. For cosmetic rays, which must never change it (a
    // query brings the broadphase up to date, which can change the order of the next step's pairs).
    static bool RaycastLastStep(Vector3 origin, Vector3 direction, RaycastHit& hit,
                                float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider, in no promised order.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders that overlap the start sphere are not reported.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // One hit per collider; those overlapping the start sphere come at distance 0 with the origin as point.
    static std::vector<RaycastHit> SphereCastAll(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = kIdentity,
        uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix: whether colliders on two layers touch (both orders). All pairs collide by
    // default.
    static void SetCollision(int layerA, int layerB, bool collide);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        SetCollision(layerA, layerB, !ignore);
    }
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vector3 gravity();  // metres per second², default (0, -9.81, 0)
    static void SetGravity(Vector3 gravity);
    static bool queriesHitTriggers();  // default true
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
