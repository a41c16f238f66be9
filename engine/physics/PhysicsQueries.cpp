// Ray, sphere-sweep and overlap queries against the simulation, brought up to date first.
#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using namespace detail;

namespace {
// Longest ray or sweep (metres) that an infinite maxDistance stands for.
constexpr float kUnboundedLength = 1e5f;

// A collider's layer as its object has it now: a query sees a layer change at once, the contacts from the
// next step.
int LiveLayer(const ColliderState& c) { return c.collider->gameObject().layer & 31; }

// The layers an object has colliders on, for the coarse test before any shape is looked at. A
// proxy stands for one collider, a body for all its children: children on layers 0 and 4 give 1 |
// 16 = 17.
uint32_t LiveLayerBits(const btCollisionObject* object) {
    if (object->getUserIndex() == kTagProxy)
        return 1u << LiveLayer(*static_cast<const ColliderState*>(object->getUserPointer()));
    // An object with neither tag keeps 0 here, which no mask matches, so queries pass it by.
    uint32_t bits = 0;
    if (object->getUserIndex() == kTagBody)
        for (const ColliderState* c : static_cast<const BodyState*>(object->getUserPointer())->children)
            bits |= 1u << LiveLayer(*c);
    return bits;
}

// Which colliders a query may report.
struct QueryFilter {
    uint32_t mask = 0;
    bool hitTriggers = false;

    // Coarse: one child on a wanted layer lets the whole body through, and triggers are not looked
    // at. Accepts must still judge the collider that was actually hit.
    bool MayHit(const btCollisionObject* object) const { return (LiveLayerBits(object) & mask) != 0; }
    bool Accepts(const ColliderState& c) const {
        if (!((mask >> LiveLayer(c)) & 1u)) return false;
        return !c.trigger || hitTriggers;
    }
};

// Collide and UseGlobal are the only ways to reach triggers; with any other mode they are skipped
// whatever the world's default is.
QueryFilter MakeFilter(uint32_t mask, QueryTriggerInteraction triggers, bool hitTriggersByDefault) {
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && hitTriggersByDefault);
    return {mask, hitTriggers};
}

// Whether the point lies in the collider's solid, surface included, using the transform and
// settings the object has now. Ray callbacks use it to drop colliders that the ray starts in.
bool Contains(const ColliderState& c, Vector3 point) {
    const Transform& t = c.collider->transform();
    ColliderShape desc = c.collider->Describe();
    if (c.kind == ColliderShape::Kind::Box) {
        // Working in local space undoes rotation and scale, so three axis comparisons are enough.
        // With center x 1 and size x 2, a local x of 1.5 becomes 0.5, within the half size of 1.
        Vector3 local = t.InverseTransformPoint(point) - desc.center;
        Vector3 half = glm::abs(desc.size) * 0.5f;
        return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
    }
    if (c.kind == ColliderShape::Kind::Sphere) {
        Vector3 scale = glm::abs(t.lossyScale());
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1, 2, -3) gives 1.5.
        float r = desc.radius * std::max({scale.x, scale.y, scale.z});
        return glm::length(point - t.TransformPoint(desc.center)) <= r;
    }
    if (c.kind == ColliderShape::Kind::Capsule) {
        CapsuleSegment capsule = WorldCapsule(t, desc);
        Vector3 axis = capsule.b - capsule.a;
        // Position of the point along the segment, 0 at `a` and 1 at `b`. A segment of no length
        // would divide by zero, so it counts as the point `a`. For a segment from y 0 to y 2 and a
        // point at y 3 this is 6 / 4 = 1.5, clamped below to 1, making `b` the nearest point.
        float along = glm::dot(axis, axis) > 0 ? glm::dot(point - capsule.a, axis) / glm::dot(axis, axis) : 0;
        Vector3 nearest = capsule.a + axis * std::clamp(along, 0.0f, 1.0f);
        return glm::length(point - nearest) <= capsule.radius;
    }
    // A mesh has no inside here; the ray callback deals with starts inside convex hulls by the hit
    // fraction instead.
    return false;
}

// What a ray or sweep keeps of the hits reported to it. Each collider counts once, by its nearest hit.

// Every collider's nearest hit, in registration order (serial), so that results come in a stable order.
struct EveryCollider {
    std::map<uint64_t, RaycastHit> found;

    // Strictly nearer, so of two equal hits on one collider the first reported stays.
    bool Wants(uint64_t serial, float distance) const {
        const auto it = found.find(serial);
        return it == found.end() || distance < it->second.distance;
    }
    // Overwrites without comparing: call it only after Wants has agreed.
    void Keep(uint64_t serial, const RaycastHit& hit) { found[serial] = hit; }
    std::vector<RaycastHit> InSerialOrder() const {
        std::vector<RaycastHit> hits;
        hits.reserve(found.size());
        for (const auto& [serial, hit] : found) hits.push_back(hit);
        return hits;
    }
};

// Only the nearest hit of all, without allocating. Of equally near colliders the earliest registered wins,
// which is the first nearest hit in EveryCollider's order.
struct NearestOnly {
    bool any = false;
    uint64_t serial = 0;
    RaycastHit hit;

    // The serial breaks ties, so the result does not depend on the order in which Bullet visits
    // objects. With serial 7 kept at distance 2, serial 3 at distance 2 replaces it, but not the
    // other way round.
    bool Wants(uint64_t s, float distance) const {
        return !any || distance < hit.distance || (distance == hit.distance && s < serial);
    }
    void Keep(uint64_t s, const RaycastHit& h) {
        any = true;
        serial = s;
        hit = h;
    }
};

// Turns Bullet's ray reports into RaycastHits and leaves the choice among them to the Keeper.
// m_closestHitFraction is never lowered, because a nearer hit may belong to a collider the filter
// refuses and must not cut off those behind it.
template <class Keeper>
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    Vector3 origin, dir;
    float length = 0;
    Keeper kept;

    // Replaces Bullet's own group and mask test, so the collision matrix has no say in queries.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet passes no shape info for a single convex shape; -1 then tells Resolve that there
        // is no part to pick.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = Resolve(r.m_collisionObject, index);
        if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
        if (Contains(*c, origin)) return m_closestHitFraction;
        // Contains cannot answer for a hull, so a hit at the very start stands for it. The limit
        // is a share of the ray, not a distance: on a 10 m ray it is 0.01 mm.
        if (!c->concave && c->kind == ColliderShape::Kind::Mesh && r.m_hitFraction <= 1e-6f)
            return m_closestHitFraction;  // started inside a convex hull
        // `dir` has unit length, so the fraction scales straight to metres: 0.25 of a 20 m ray is
        // 5 m.
        float distance = r.m_hitFraction * length;
        if (!kept.Wants(c->serial, distance)) return m_closestHitFraction;
        RaycastHit hit;
        hit.distance = distance;
        hit.point = origin + dir * distance;
        // Bullet may report the normal in the object's space. It is a direction, so only the
        // rotation is applied, not the position.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = Normalized(FromBt(n));
        hit.collider = c->collider;
        kept.Keep(c->serial, hit);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep looking: every collider along the ray
    }
};

// The one order shared by the sort in FindOverlaps and the binary search in SweepCallback; if the
// two differed, the search could miss colliders.
bool BySerial(const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; }

// Collects the colliders whose contact points with the probe count as touching. One collider may
// be pushed many times, once per point or triangle.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderState*>* found = nullptr;  // once per touching point; sorted out afterwards

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return object != probe && filter.MayHit(object);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Distance is negative when penetrating. Gaps up to 0.1 mm still count as touching; Bullet
        // can also report points that are farther apart.
        if (p.getDistance() > 1e-4f) return 0;
        // The probe can come as either of the pair, and the index has to be taken from the other
        // side for Resolve to find the right collider.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderState* c = Resolve(other, probeFirst ? index1 : index0);
        if (c && filter.Accepts(*c)) found->push_back(c);
        return 0;
    }
};

// The sweep's counterpart of RayCallback. `atStart` must be filled and sorted by BySerial before
// the sweep begins, and must outlive it.
template <class Keeper>
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Vector3 dir;
    float length = 0;
    const std::vector<ColliderState*>* atStart = nullptr;  // in registration order
    Keeper kept;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = Resolve(r.m_hitCollisionObject, index);
        if (!c || !filter.Accepts(*c) || std::binary_search(atStart->begin(), atStart->end(), c, BySerial))
            return m_closestHitFraction;
        if (c->concave) {
            // One-sided faces: a sweep leaving through the back of a triangle does not hit it.
            Vector3 n = TriangleNormal(*c, index);
            // The ray gets this from a Bullet flag, the sweep has to test it here. A floor with
            // normal (0, 1, 0) is hit by a downward sweep (dot -1) and passed by an upward one
            // (dot 1). Zero, a face edge-on to the motion, is passed too.
            if (glm::dot(n, dir) >= 0) return m_closestHitFraction;
        }
        float distance = r.m_hitFraction * length;
        if (!kept.Wants(c->serial, distance)) return m_closestHitFraction;
        RaycastHit hit;
        hit.distance = distance;
        // Despite its name this point is in world space. It lies on the surface touched, whereas
        // origin + dir * distance would be the sphere's centre at that moment.
        hit.point = FromBt(r.m_hitPointLocal);
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = Normalized(FromBt(n));
        hit.collider = c->collider;
        kept.Keep(c->serial, hit);
        return m_closestHitFraction;
    }
};
}  // namespace

namespace {

// The queries below see the simulation as it is: the caller brings it up to date first (SyncForQuery).

// Every collider along the ray, handed to `kept`.
template <class Keeper>
void CastRay(btCollisionWorld& world, Vector3 origin, Vector3 dir, float length, QueryFilter filter,
             Keeper& kept) {
    RayCallback<Keeper> callback;
    callback.filter = filter;
    callback.origin = origin;
    callback.dir = dir;
    callback.length = length;
    // Added to the default flags: mesh triangles are then missed from behind, which keeps their
    // faces one-sided.
    callback.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    world.rayTest(ToBt(origin), ToBt(origin + dir * length), callback);
    // Replaces whatever `kept` held before; the callback starts with a fresh Keeper of its own.
    kept = std::move(callback.kept);
}

// Fills `found` with the colliders touching the sphere or box, each once, in registration order.
void FindOverlaps(btCollisionWorld& world, bool sphere, Vector3 center, Vector3 halfExtents,
                  Quaternion orientation, QueryFilter filter, std::vector<ColliderState*>& found) {
    // The floor of 0.1 mm keeps a zero or negative size from making a degenerate shape.
    btSphereShape sphereShape(std::max(halfExtents.x, 1e-4f));
    btBoxShape boxShape(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(sphere ? static_cast<btCollisionShape*>(&sphereShape) : &boxShape);
    // The probe is never added to the world, so the test leaves no trace in the broadphase, and
    // the shapes on the stack need to live only as long as this call.
    probe.setWorldTransform(Pose(center, orientation));
    found.clear();
    OverlapCallback callback;
    callback.filter = filter;
    callback.probe = &probe;
    callback.found = &found;
    world.contactTest(&probe, callback);
    // Sorting brings repeats side by side, which std::unique needs: serials 5, 2, 5, 2 become 2,
    // 2, 5, 5 and then 2, 5.
    std::sort(found.begin(), found.end(), BySerial);
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

// Every collider the sphere meets on its way, but for those it overlaps at the start (`atStart`, found
// here), handed to `kept`.
template <class Keeper>
void CastSphere(btCollisionWorld& world, Vector3 origin, float radius, Vector3 dir, float length,
                QueryFilter filter, Keeper& kept, std::vector<ColliderState*>& atStart) {
    // Has to come before the sweep, whose callback looks every hit up in this list.
    FindOverlaps(world, true, origin, Vector3(radius), kIdentity, filter, atStart);
    btSphereShape sphere(radius);
    SweepCallback<Keeper> callback;
    callback.filter = filter;
    callback.dir = dir;
    callback.length = length;
    callback.atStart = &atStart;
    // Both poses have the same rotation, so the sphere only travels; the final 0 allows no extra
    // penetration.
    world.convexSweepTest(&sphere, Pose(origin, kIdentity), Pose(origin + dir * length, kIdentity), callback,
                          0);
    kept = std::move(callback.kept);
}

// The cast's direction and length, or false for a cast that cannot hit anything.
bool CastExtent(Vector3 direction, float maxDistance, Vector3& dir, float& length) {
    dir = Normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (dir == vec3::zero || !(maxDistance > 0)) return false;
    // An infinite length would spoil the end point: a zero component of `dir` times infinity is
    // NaN.
    length = std::isfinite(maxDistance) ? maxDistance : kUnboundedLength;
    return true;
}

// On a miss `hit` is left as the caller had it, so its contents mean something only when this
// returns true.
bool TakeNearest(const NearestOnly& kept, RaycastHit& hit) {
    if (kept.any) hit = kept.hit;
    return kept.any;
}

}  // namespace

// Poses first, then bounding boxes, since the boxes depend on the poses. Bullet picks candidates
// by those boxes, and a stale one could hide a collider that has moved into the query's path.
void PhysicsSystem::SyncForQuery() {
    impl_->Sync(false);
    impl_->UpdateStaleAabbs();
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  uint32_t mask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    float length;
    // Checked before syncing, so a cast that cannot hit leaves the simulation untouched.
    if (!CastExtent(direction, maxDistance, dir, length)) return {};
    SyncForQuery();
    EveryCollider kept;
    CastRay(impl_->world, origin, dir, length, MakeFilter(mask, triggers, queriesHitTriggers), kept);
    return kept.InSerialOrder();
}

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                            QueryTriggerInteraction triggers, RaycastHit& hit) {
    Vector3 dir;
    float length;
    if (!CastExtent(direction, maxDistance, dir, length)) return false;
    SyncForQuery();
    // Takes the original arguments and works out direction and length again; the values above
    // served only to decide whether a sync is worthwhile.
    return RaycastLastStep(origin, direction, maxDistance, mask, triggers, hit);
}

// The search behind both nearest-hit rays. It does not sync, so Raycast must do so before calling
// it.
bool PhysicsSystem::RaycastLastStep(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                                    QueryTriggerInteraction triggers, RaycastHit& hit) {
    Vector3 dir;
    float length;
    if (!CastExtent(direction, maxDistance, dir, length)) return false;
    NearestOnly kept;
    CastRay(impl_->world, origin, dir, length, MakeFilter(mask, triggers, queriesHitTriggers), kept);
    return TakeNearest(kept, hit);
}

std::vector<Collider*> PhysicsSystem::Overlap(bool sphere, Vector3 center, Vector3 halfExtents,
                                              Quaternion orientation, uint32_t mask,
                                              QueryTriggerInteraction triggers) {
    SyncForQuery();
    // A buffer shared with the sphere casts, reused to avoid allocating. The next such query
    // overwrites it, so the colliders are copied out before returning.
    std::vector<ColliderState*>& found = impl_->overlapScratch;
    FindOverlaps(impl_->world, sphere, center, halfExtents, orientation,
                 MakeFilter(mask, triggers, queriesHitTriggers), found);
    std::vector<Collider*> result;
    result.reserve(found.size());
    for (ColliderState* c : found) result.push_back(c->collider);
    return result;
}

std::vector<RaycastHit> PhysicsSystem::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                     float maxDistance, uint32_t mask,
                                                     QueryTriggerInteraction triggers, bool includeStart) {
    Vector3 dir;
    float length;
    // A radius of zero, below zero or NaN finds nothing; it does not fall back to a plain ray.
    if (!CastExtent(direction, maxDistance, dir, length) || !(radius > 0)) return {};
    SyncForQuery();
    EveryCollider kept;
    std::vector<ColliderState*>& atStart = impl_->overlapScratch;
    CastSphere(impl_->world, origin, radius, dir, length, MakeFilter(mask, triggers, queriesHitTriggers),
               kept, atStart);
    // Two runs, each in registration order: swept hits first, then the start overlaps. The list as
    // a whole is therefore sorted neither by serial nor by distance.
    std::vector<RaycastHit> hits = kept.InSerialOrder();
    if (includeStart) {
        for (ColliderState* c : atStart) {
            // An overlap has no point of entry, so `distance` keeps its default and the normal
            // faces back along the sweep: moving along (0, 0, 1) gives (0, 0, -1).
            RaycastHit hit;
            hit.point = origin;
            hit.normal = -dir;
            hit.collider = c->collider;
            hits.push_back(hit);
        }
    }
    return hits;
}

// The start overlaps land in the scratch buffer merely to be excluded, so a sphere that begins in
// contact with a wall can still report what lies beyond it.
bool PhysicsSystem::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                               uint32_t mask, QueryTriggerInteraction triggers, RaycastHit& hit) {
    Vector3 dir;
    float length;
    if (!CastExtent(direction, maxDistance, dir, length) || !(radius > 0)) return false;
    SyncForQuery();
    NearestOnly kept;
    CastSphere(impl_->world, origin, radius, dir, length, MakeFilter(mask, triggers, queriesHitTriggers),
               kept, impl_->overlapScratch);
    return TakeNearest(kept, hit);
}

}  // namespace engine
