#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

// The world's physics: owns the simulation, the registered bodies and colliders and the collision matrix.
// Each fixed step (FrameStage::Physics) it syncs transforms into the simulation (kinematic and static ones,
// and teleports of dynamic ones; only those that moved since the last sync), steps 0.02 s, writes dynamic
// bodies back to their transforms, then delivers trigger and collision enter/stay/exit callbacks collected
// from the step. Callbacks go to the behaviours of each collider's object and, when it differs, of its body's
// object; never to an inactive or destroyed object. When a collider leaves mid-contact (disabled,
// deactivated, removed from its body) the partner that remains gets one exit; a destroyed collider is gone
// before the next step and silent.
class PhysicsSystem final : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    static std::vector<FrameStage> Stages() { return {FrameStage::Physics}; }
    void Run(FrameStage stage, float deltaSeconds) override;

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void MarkStructureChanged();

    // Queries (see Physics). The nearest-hit ones allocate nothing once the world has run a query.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                 QueryTriggerInteraction triggers, RaycastHit& hit);
    // As Raycast, against the world as the last step left it (see Physics::RaycastLastStep).
    bool RaycastLastStep(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                         QueryTriggerInteraction triggers, RaycastHit& hit);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, uint32_t mask,
                    QueryTriggerInteraction triggers, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                                       QueryTriggerInteraction triggers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                          uint32_t mask, QueryTriggerInteraction triggers, bool includeStart);
    std::vector<Collider*> Overlap(bool sphere, Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                   uint32_t mask, QueryTriggerInteraction triggers);

    void SetCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    bool queriesHitTriggers = true;

    // Counts for tests and diagnostics.
    int bodyCount() const;      // simulated rigid bodies
    int colliderCount() const;  // registered colliders
    int touchingPairCount() const;
    // Colliders and bodies the last sync looked at: those moved, changed or added since the one before.
    int lastSyncCount() const;

private:
    void SyncForQuery();  // brings the simulation up to date with the components
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
