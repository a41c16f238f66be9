// Ray, sphere-sweep and overlap queries against the simulation, brought up to date first.
#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using namespace detail;

namespace {
// Longest ray or sweep (metres) that an infinite maxDistance stands for.
constexpr float kUnboundedLength = 1e5f;

// Which colliders a query may report.
struct QueryFilter {
    uint32_t mask = 0;
    bool hitTriggers = false;

    bool MayHit(const btCollisionObject* object) const { return (InfoOf(object).layerBits & mask) != 0; }
    bool Accepts(const ColliderState& c) const {
        if (!((mask >> c.layer) & 1u)) return false;
        return !c.trigger || hitTriggers;
    }
};

QueryFilter MakeFilter(uint32_t mask, QueryTriggerInteraction triggers, bool hitTriggersByDefault) {
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && hitTriggersByDefault);
    return {mask, hitTriggers};
}

bool Contains(const ColliderState& c, Vector3 point) {
    const Transform& t = c.collider->transform();
    ColliderShape desc = c.collider->Describe();
    if (c.kind == ColliderShape::Kind::Box) {
        Vector3 local = t.InverseTransformPoint(point) - desc.center;
        Vector3 half = glm::abs(desc.size) * 0.5f;
        return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
    }
    if (c.kind == ColliderShape::Kind::Sphere) {
        Vector3 scale = glm::abs(t.lossyScale());
        float r = desc.radius * std::max({scale.x, scale.y, scale.z});
        return glm::length(point - t.TransformPoint(desc.center)) <= r;
    }
    if (c.kind == ColliderShape::Kind::Capsule) {
        CapsuleSegment capsule = WorldCapsule(t, desc);
        Vector3 axis = capsule.b - capsule.a;
        float along = glm::dot(axis, axis) > 0 ? glm::dot(point - capsule.a, axis) / glm::dot(axis, axis) : 0;
        Vector3 nearest = capsule.a + axis * std::clamp(along, 0.0f, 1.0f);
        return glm::length(point - nearest) <= capsule.radius;
    }
    return false;
}

// The nearest hit per collider, by registration serial, so results come in a stable order.
using HitsByCollider = std::map<uint64_t, RaycastHit>;

std::vector<RaycastHit> InSerialOrder(const HitsByCollider& found) {
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const auto& [serial, hit] : found) hits.push_back(hit);
    return hits;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    Vector3 origin, dir;
    float length = 0;
    HitsByCollider found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = Resolve(r.m_collisionObject, index);
        if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
        if (Contains(*c, origin)) return m_closestHitFraction;
        if (!c->concave && c->kind == ColliderShape::Kind::Mesh && r.m_hitFraction <= 1e-6f)
            return m_closestHitFraction;  // started inside a convex hull
        float distance = r.m_hitFraction * length;
        auto it = found.find(c->serial);
        if (it != found.end() && it->second.distance <= distance) return m_closestHitFraction;
        RaycastHit hit;
        hit.distance = distance;
        hit.point = origin + dir * distance;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = Normalized(FromBt(n));
        hit.collider = c->collider;
        found[c->serial] = hit;
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep looking: every collider along the ray
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::map<uint64_t, ColliderState*> found;  // by registration serial

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return object != probe && filter.MayHit(object);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (p.getDistance() > 1e-4f) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderState* c = Resolve(other, probeFirst ? index1 : index0);
        if (c && filter.Accepts(*c)) found[c->serial] = c;
        return 0;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Vector3 dir;
    float length = 0;
    const std::set<const Collider*>* atStart = nullptr;
    HitsByCollider found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.MayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = Resolve(r.m_hitCollisionObject, index);
        if (!c || !filter.Accepts(*c) || atStart->count(c->collider)) return m_closestHitFraction;
        if (c->concave) {
            // One-sided faces: a sweep leaving through the back of a triangle does not hit it.
            Vector3 n = TriangleNormal(*c, index);
            if (glm::dot(n, dir) >= 0) return m_closestHitFraction;
        }
        float distance = r.m_hitFraction * length;
        auto it = found.find(c->serial);
        if (it != found.end() && it->second.distance <= distance) return m_closestHitFraction;
        RaycastHit hit;
        hit.distance = distance;
        hit.point = FromBt(r.m_hitPointLocal);
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = Normalized(FromBt(n));
        hit.collider = c->collider;
        found[c->serial] = hit;
        return m_closestHitFraction;
    }
};
}  // namespace

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  uint32_t mask, QueryTriggerInteraction triggers) {
    Impl& s = *impl_;
    Vector3 dir = Normalized(direction);
    if (dir == vec3::zero || !(maxDistance > 0)) return {};
    float length = std::isfinite(maxDistance) ? maxDistance : kUnboundedLength;
    s.Sync();
    s.world.updateAabbs();
    RayCallback callback;
    callback.filter = MakeFilter(mask, triggers, queriesHitTriggers);
    callback.origin = origin;
    callback.dir = dir;
    callback.length = length;
    callback.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    s.world.rayTest(ToBt(origin), ToBt(origin + dir * length), callback);
    return InSerialOrder(callback.found);
}

std::vector<Collider*> PhysicsSystem::Overlap(bool sphere, Vector3 center, Vector3 halfExtents,
                                              Quaternion orientation, uint32_t mask,
                                              QueryTriggerInteraction triggers) {
    Impl& s = *impl_;
    s.Sync();
    s.world.updateAabbs();
    std::unique_ptr<btConvexShape> shape;
    if (sphere)
        shape = std::make_unique<btSphereShape>(std::max(halfExtents.x, 1e-4f));
    else
        shape = std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(Pose(center, orientation));
    OverlapCallback callback;
    callback.filter = MakeFilter(mask, triggers, queriesHitTriggers);
    callback.probe = &probe;
    s.world.contactTest(&probe, callback);
    std::vector<Collider*> result;
    for (auto& [serial, c] : callback.found) result.push_back(c->collider);
    return result;
}

std::vector<RaycastHit> PhysicsSystem::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                     float maxDistance, uint32_t mask,
                                                     QueryTriggerInteraction triggers, bool includeStart) {
    Impl& s = *impl_;
    Vector3 dir = Normalized(direction);
    if (dir == vec3::zero || !(maxDistance > 0) || !(radius > 0)) return {};
    float length = std::isfinite(maxDistance) ? maxDistance : kUnboundedLength;
    // Syncs the simulation for the sweep too.
    std::vector<Collider*> startOverlaps = Overlap(true, origin, Vector3(radius), kIdentity, mask, triggers);
    std::set<const Collider*> atStart(startOverlaps.begin(), startOverlaps.end());

    btSphereShape sphere(radius);
    SweepCallback callback;
    callback.filter = MakeFilter(mask, triggers, queriesHitTriggers);
    callback.dir = dir;
    callback.length = length;
    callback.atStart = &atStart;
    s.world.convexSweepTest(&sphere, Pose(origin, kIdentity), Pose(origin + dir * length, kIdentity),
                            callback, 0);
    std::vector<RaycastHit> hits = InSerialOrder(callback.found);
    if (includeStart) {
        for (Collider* collider : startOverlaps) {
            RaycastHit hit;
            hit.point = origin;
            hit.normal = -dir;
            hit.collider = collider;
            hits.push_back(hit);
        }
    }
    return hits;
}

}  // namespace engine
