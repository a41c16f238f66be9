#pragma once
// Private to the physics implementation: never include from a header outside engine/physics/detail.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/ContactPairs.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

namespace detail {
// The dynamics world, dropping the contacts behind concave mesh faces before they are solved: mesh faces
// are one-sided, so a body behind one passes through it.
class OneSidedMeshWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void performDiscreteCollisionDetection() override;
};
}  // namespace detail

// The Bullet world behind PhysicsSystem. PhysicsWorld.cpp keeps it in step with the components,
// BodySync.cpp moves rigid bodies in and out of it, PhysicsContacts.cpp turns a step's manifolds into
// callbacks; the queries are in PhysicsQueries.cpp.
struct PhysicsSystem::Impl : btOverlapFilterCallback {
    using ColliderState = detail::ColliderState;
    using BodyState = detail::BodyState;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::OneSidedMeshWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;
    std::vector<std::unique_ptr<ColliderState>> colliders;  // registration order
    std::vector<std::unique_ptr<BodyState>> bodies;
    uint64_t nextSerial = 1;
    uint64_t nextBodySerial = 1;
    // What changed since the last sync (see Queued), and the collision objects whose bounds the broadphase
    // has not seen since they moved.
    std::vector<ColliderState*> changedColliders;
    std::vector<BodyState*> changedBodies;
    std::vector<btCollisionObject*> staleAabbs;
    std::vector<ColliderState*> syncingColliders;  // the lists a sync works through, kept to reuse
    std::vector<BodyState*> syncingBodies;
    int lastSyncCount = 0;
    bool structureDirty = false;
    bool matrixDirty = false;
    uint32_t matrix[32];
    Vector3 gravity{0, -9.81f, 0};
    detail::ContactList touching;   // the last step's pairs
    detail::ContactList collected;  // the pairs of the step being delivered, then the step before's
    struct ContactEvent {
        const detail::PairInfo* info;
        detail::ContactPhase phase;
    };
    std::vector<ContactEvent> kindChangeExits, triggerEvents, collisionEvents;
    // The step's pairs as met and their sort order, kept to reuse.
    detail::ContactList unsorted;
    std::vector<std::pair<detail::PairKey, size_t>> order;
    // What a delivery fills for one side, one per level of deliveries made from inside callbacks.
    struct DeliveryBuffer {
        std::vector<ObjectHandle> listeners;
        Collision collision;
    };
    std::deque<DeliveryBuffer> deliveryBuffers;  // stays put as it grows
    size_t deliveryDepth = 0;
    // Colliders found by an overlap test, kept between queries so that a warm query allocates nothing.
    std::vector<ColliderState*> overlapScratch;

    Impl();
    ~Impl() override;

    bool LayersCollide(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
    bool MasksCollide(uint32_t bitsA, uint32_t bitsB) const {
        for (int layer = 0; bitsA; ++layer, bitsA >>= 1)
            if ((bitsA & 1u) && (matrix[layer] & bitsB)) return true;
        return false;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    // Registration and attachment.
    BodyState* FindBody(const Collider& collider) const;
    void RemoveProxy(ColliderState& c);
    void RemoveBody(BodyState& b);
    void Detach(ColliderState& c);
    void RecomputeAttachments();

    // Bringing the simulation up to date with the components, before a step or a query, and back after.
    void PlaceProxy(ColliderState& c);
    void RebuildBody(BodyState& b);
    // Before a step also picks up layer changes (queries read layers live); either way only what was
    // queued is looked at.
    void Sync(bool beforeStep);
    void SyncLayers();
    void SyncShapes(const std::vector<ColliderState*>& changed);
    void SyncPoses(const std::vector<ColliderState*>& changed);
    void SyncBody(BodyState& b);
    void WriteBack();
    void MarkAabbStale(btCollisionObject& object, bool& stale);
    void ForgetAabb(btCollisionObject& object, bool& stale);
    // Brings the broadphase bounds of what moved up to date, in the world's object order as a full
    // update would.
    void UpdateStaleAabbs();

    // Contacts of the last step, delivered after it.
    void CollectContacts(detail::ContactList& now);
    void DeliverEvents();
    void DeliverPair(const detail::PairInfo& info, detail::ContactPhase phase);
    static bool StillRegistered(const detail::Side& side, Collider* collider);
};

}  // namespace engine
