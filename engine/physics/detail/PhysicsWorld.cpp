// Keeps the Bullet world in step with the components before every step and query: which colliders move
// with which body, their cooked shapes, layers and poses.
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeCooking.h"

namespace engine {

using namespace detail;

namespace {
ColliderState* ConcaveProxy(const btCollisionObject* object) {
    if (object->getUserIndex() != kTagProxy) return nullptr;
    auto* c = static_cast<ColliderState*>(object->getUserPointer());
    return c->concave ? c : nullptr;
}

bool& StaleFlag(btCollisionObject& object) {
    if (object.getUserIndex() == kTagProxy)
        return static_cast<ColliderState*>(object.getUserPointer())->aabbStale;
    return static_cast<BodyState*>(object.getUserPointer())->aabbStale;
}

// Empties `queue` into `out` in registration order, so that a sync adds and moves things in the same order
// whatever order they changed in.
// `all` is every registered state, in that order.
template <class State>
void TakeInOrder(std::vector<State*>& queue, std::vector<State*>& out,
                 const std::vector<std::unique_ptr<State>>& all) {
    out.clear();
    auto bySerial = [](const State* a, const State* b) { return a->serial < b->serial; };
    // Mostly queued in that order already (write-back and scripts go through things in it).
    if (std::is_sorted(queue.begin(), queue.end(), bySerial)) {
        out.swap(queue);
    } else if (queue.size() * 8 < all.size()) {
        out.swap(queue);
        std::sort(out.begin(), out.end(), bySerial);
    } else {
        // Most of them changed (a crowd on the move): picked out of the registration order, not sorted.
        for (const auto& state : all)
            if (state->queued) out.push_back(state.get());
        queue.clear();
    }
    for (State* state : out) state->queued = false;
}
}  // namespace

void OneSidedMeshWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    btDispatcher& pairs = *getDispatcher();
    for (int i = 0; i < pairs.getNumManifolds(); ++i) {
        btPersistentManifold* m = pairs.getManifoldByIndexInternal(i);
        ColliderState* mesh0 = ConcaveProxy(m->getBody0());
        ColliderState* mesh1 = ConcaveProxy(m->getBody1());
        if (!mesh0 && !mesh1) continue;
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet's normal points from body 1 towards body 0.
            Vector3 fromMesh = FromBt(p.m_normalWorldOnB);
            Vector3 face;
            if (mesh1) {
                face = TriangleNormal(*mesh1, p.m_index1);
            } else {
                face = TriangleNormal(*mesh0, p.m_index0);
                fromMesh = -fromMesh;
            }
            if (glm::dot(face, fromMesh) < -1e-4f * glm::length(face)) m->removeContactPoint(j);
        }
    }
}

PhysicsSystem::Impl::Impl() {
    std::fill(std::begin(matrix), std::end(matrix), 0xffffffffu);
    world.setGravity(ToBt(gravity));
    // Only what moves is bounded again each step: resting bodies and the course cost nothing there, and
    // what a script moved is bounded by the sync (UpdateStaleAabbs).
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
}

PhysicsSystem::Impl::~Impl() {
    // Still registered components are alive (they leave when disabled or destroyed), and so are their
    // transforms.
    for (auto& c : colliders) c->collider->transform().RemoveWatcher(*c);
    for (auto& b : bodies) b->rb->transform().RemoveWatcher(*b);
    for (auto& c : colliders)
        if (c->proxyInWorld) world.removeCollisionObject(c->proxy.get());
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
}

// Which pairs the broadphase keeps: layers that collide, at least one body, and either a trigger or a
// dynamic body among them. Static/kinematic pairs cost nothing and report nothing.
bool PhysicsSystem::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    ObjectInfo a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    ObjectInfo b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (a.body && a.body == b.body) return false;
    if (!MasksCollide(a.layerBits, b.layerBits)) return false;
    if (!a.body && !b.body) return false;
    if (a.trigger || b.trigger) return true;
    return a.dynamic || b.dynamic;
}

detail::BodyState* PhysicsSystem::Impl::FindBody(const Collider& collider) const {
    Rigidbody* rb = collider.attachedRigidbody();
    return rb ? rb->state_.get() : nullptr;
}

void PhysicsSystem::Impl::RemoveProxy(ColliderState& c) {
    if (c.proxyInWorld) world.removeCollisionObject(c.proxy.get());
    c.proxyInWorld = false;
    if (c.proxy) ForgetAabb(*c.proxy, c.aabbStale);
}

void PhysicsSystem::Impl::RemoveBody(BodyState& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    if (b.body) ForgetAabb(*b.body, b.aabbStale);
}

// Takes the collider out of the simulation, leaving its cooked shape.
void PhysicsSystem::Impl::Detach(ColliderState& c) {
    RemoveProxy(c);
    if (c.inCompound && c.body) {
        std::erase(c.body->children, &c);
        c.body->rebuild = true;
        c.body->Queue();
        RemoveBody(*c.body);  // its compound refers to the shape until rebuilt
    }
    c.inCompound = false;
    c.childIndex = -1;
}

void PhysicsSystem::Impl::RecomputeAttachments() {
    structureDirty = false;
    for (auto& c : colliders) {
        BodyState* b = FindBody(*c->collider);
        if (b == c->body) continue;
        Detach(*c);
        c->body = b;
        c->dirty = true;
        c->Queue();
    }
}

void PhysicsSystem::Impl::MarkAabbStale(btCollisionObject& object, bool& stale) {
    if (stale) return;
    stale = true;
    staleAabbs.push_back(&object);
}

void PhysicsSystem::Impl::ForgetAabb(btCollisionObject& object, bool& stale) {
    if (!stale) return;
    stale = false;
    std::erase(staleAabbs, &object);
}

void PhysicsSystem::Impl::UpdateStaleAabbs() {
    std::sort(staleAabbs.begin(), staleAabbs.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    for (btCollisionObject* object : staleAabbs) {
        world.updateSingleAabb(object);
        StaleFlag(*object) = false;
    }
    staleAabbs.clear();
}

void PhysicsSystem::Impl::PlaceProxy(ColliderState& c) {
    if (!c.proxy) {
        c.proxy = std::make_unique<btCollisionObject>();
        c.proxy->setUserIndex(kTagProxy);
        c.proxy->setUserPointer(&c);
        c.proxy->setFriction(kFriction);
    }
    c.proxy->setCollisionShape(c.shape.get());
    int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.proxy->setCollisionFlags(flags);
    // A static piece never moves by itself: it sleeps, and wakes nothing; bodies that move meet it.
    c.proxy->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.proxy->setWorldTransform(ShapeWorldPose(c));
    c.syncedChange = SettledChange(c.collider->transform());
    world.addCollisionObject(c.proxy.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.proxyInWorld = true;
}

void PhysicsSystem::Impl::Sync(bool beforeStep) {
    if (matrixDirty) {
        matrixDirty = false;
        for (auto& c : colliders)
            if (c->proxyInWorld) {
                RemoveProxy(*c);
                PlaceProxy(*c);
            }
        for (auto& b : bodies)
            if (b->inWorld) {
                b->readd = true;
                b->Queue();
            }
    }
    if (structureDirty) RecomputeAttachments();
    if (beforeStep) SyncLayers();

    for (BodyState* b : changedBodies) {
        Rigidbody& rb = *b->rb;
        if (b->settingsVersion == rb.settingsVersion_) continue;
        if (b->kinematic != rb.isKinematic())
            for (auto& c : colliders)
                if (c->body == b && c->kind == ColliderShape::Kind::Mesh) {
                    c->dirty = true;
                    c->Queue();
                }
        b->rebuild = true;
    }

    TakeInOrder(changedColliders, syncingColliders, colliders);
    SyncShapes(syncingColliders);
    TakeInOrder(changedBodies, syncingBodies, bodies);
    lastSyncCount = static_cast<int>(syncingColliders.size() + syncingBodies.size());
    for (BodyState* bp : syncingBodies) {
        BodyState& b = *bp;
        if (b.rebuild) {
            // Children in registration order, so a rebuild gives the same compound every run.
            std::sort(b.children.begin(), b.children.end(),
                      [](ColliderState* x, ColliderState* y) { return x->serial < y->serial; });
            RebuildBody(b);
        } else if (b.readd || !b.inWorld) {
            RemoveBody(b);
            b.readd = false;
            b.layerBits = 0;
            for (ColliderState* c : b.children) b.layerBits |= 1u << c->layer;
            world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            if (!b.rb->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
            b.inWorld = true;
        }
        SyncBody(b);
    }
    if (beforeStep) {
        // What contacts report as a body's approach speed: its velocity going into the step.
        for (auto& b : bodies)
            if (b->inWorld && !b->kinematic) b->velocityBeforeStep = FromBt(b->body->getLinearVelocity());
    }
    SyncPoses(syncingColliders);
    TakeInOrder(changedBodies, syncingBodies, bodies);
    lastSyncCount += static_cast<int>(syncingBodies.size());
    for (BodyState* b : syncingBodies)
        if (b->rebuild) RebuildBody(*b);
    if (beforeStep) {
        // The step bounds awake bodies again itself: what else moved (the course, sleepers) is bounded here.
        staleAabbs.erase(std::remove_if(staleAabbs.begin(), staleAabbs.end(),
                                        [](btCollisionObject* object) {
                                            if (!object->isActive()) return false;
                                            StaleFlag(*object) = false;
                                            return true;
                                        }),
                         staleAabbs.end());
        UpdateStaleAabbs();
    }
}

// Layers are plain fields of the objects, so they are looked at rather than heard of.
void PhysicsSystem::Impl::SyncLayers() {
    for (auto& cp : colliders) {
        ColliderState& c = *cp;
        int layer = c.collider->gameObject().layer & 31;
        if (layer == c.layer) continue;
        c.layer = layer;
        if (c.proxyInWorld) {
            RemoveProxy(c);
            PlaceProxy(c);
        } else if (c.inCompound && c.body) {
            c.body->readd = true;
            c.body->Queue();
        }
    }
}

// Cooks the shapes that changed (or are new) and puts them in the simulation.
void PhysicsSystem::Impl::SyncShapes(const std::vector<ColliderState*>& changed) {
    for (ColliderState* cp : changed) {
        ColliderState& c = *cp;
        const Collider& collider = *c.collider;
        Vector3 scale = collider.transform().lossyScale();
        if (c.cookedVersion != collider.shapeVersion() ||
            glm::any(glm::greaterThan(glm::abs(scale - c.cookedScale), Vector3(1e-6f))))
            c.dirty = true;
        if (!c.dirty) continue;
        c.dirty = false;
        Detach(c);
        CookShape(c, scale);
        if (!c.shape) continue;
        if (c.body && !c.trigger && !c.concave) {
            c.inCompound = true;
            c.body->children.push_back(&c);
            c.body->rebuild = true;
            c.body->Queue();
        } else {
            PlaceProxy(c);
        }
    }
}

// Places the colliders that moved: own collision objects directly, compound children by their offset.
void PhysicsSystem::Impl::SyncPoses(const std::vector<ColliderState*>& changed) {
    for (ColliderState* cp : changed) {
        ColliderState& c = *cp;
        if (c.collider->transform().changeCount() == c.syncedChange) continue;
        c.syncedChange = SettledChange(c.collider->transform());
        if (c.proxyInWorld) {
            c.proxy->setWorldTransform(ShapeWorldPose(c));
            MarkAabbStale(*c.proxy, c.aabbStale);
        } else if (c.inCompound && c.body) {
            btTransform local = BodyWorldPose(*c.body).inverse() * ShapeWorldPose(c);
            if (!SamePose(local, c.childLocal)) {
                c.childLocal = local;
                if (c.body->compound) {
                    c.body->compound->updateChildTransform(c.childIndex, local, true);
                    if (c.body->inWorld) MarkAabbStale(*c.body->body, c.body->aabbStale);
                } else {
                    c.body->rebuild = true;  // a direct shape moved off the body's origin
                    c.body->Queue();
                }
            }
        }
    }
}

}  // namespace engine
