/*
 * Forwards each static call of Physics to the PhysicsSystem of the current world and keeps no
 * state of its own. The system is looked up anew on every call, so settings and queries follow
 * whichever world is current at that moment. The query wrappers mostly just reorder arguments, as
 * the system takes the hit last; CheckSphere and the Raycast without a hit are built on other
 * queries here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
PhysicsSystem& System() { return World::Current().GetSystem<PhysicsSystem>(); }
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return System().Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // The hit is thrown away: this form runs the same nearest-hit search as the one above and
    // costs as much.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::RaycastLastStep(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, QueryTriggerInteraction triggers) {
    return System().RaycastLastStep(origin, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    return System().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    return System().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    // The final `true` asks for the colliders overlapping the start sphere too; they are appended
    // after the swept hits.
    return System().SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    // For a sphere only the x of the half extents is read, as the radius, and turning it changes
    // nothing, hence the identity.
    return System().Overlap(true, center, Vector3(radius), kIdentity, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    return System().Overlap(false, center, halfExtents, orientation, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 center, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // Gathers the whole list just to see whether it is empty. The default mask differs from
    // OverlapSphere's: this one leaves out layer 2.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::SetCollision(int layerA, int layerB, bool collide) {
    System().SetCollision(layerA, layerB, collide);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // The system answers whether the layers collide, the opposite of what is asked here.
    return !System().LayersCollide(layerA, layerB);
}
Vector3 Physics::gravity() { return System().gravity(); }
void Physics::SetGravity(Vector3 gravity) { System().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return System().queriesHitTriggers; }
// Matters only to queries passed UseGlobal; the other modes decide for themselves.
void Physics::SetQueriesHitTriggers(bool hit) { System().queriesHitTriggers = hit; }

}  // namespace engine
