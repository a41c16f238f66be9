#include "engine/physics/PhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {
struct BodyState;

struct ColliderState {
    Collider* collider = nullptr;
    ObjectHandle handle;
    uint64_t serial = 0;  // registration number: identity of this registration, and the event order
    BodyState* body = nullptr;
    bool dirty = true;  // cook and place again at the next sync
    bool inCompound = false;
    int childIndex = -1;
    int layer = 0;
    bool trigger = false;
    bool concave = false;
    bool warnedHull = false;
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    uint64_t cookedVersion = 0;
    Vector3 cookedScale{0};
    Vector3 center{0};  // scaled local centre offset
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;  // scaled local space, kept alive for the triangle mesh
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionObject> proxy;  // own collision object when not part of a compound
    bool proxyInWorld = false;
    uint32_t syncedChange = ~0u;
    btTransform childLocal = btTransform::getIdentity();
};

struct BodyState {
    Rigidbody* rb = nullptr;
    ObjectHandle handle;
    uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null when the body uses its only child's shape directly
    std::vector<ColliderState*> children;       // compound children in index order
    bool inWorld = false;
    bool rebuild = true;
    bool readd = false;
    bool kinematic = false;
    bool movedByScript = false;  // a kinematic MovePosition to write back after the step
    uint64_t settingsVersion = 0;
    uint32_t syncedChange = ~0u;
    uint32_t layerBits = 0;
    Vector3 velocityBeforeStep{0};  // what contacts report as the body's approach speed
};
}  // namespace detail

using detail::BodyState;
using detail::ColliderState;

namespace {
// Contacts farther apart than this (metres) do not count as touching.
constexpr float kContactOffset = 0.01f;
constexpr float kFriction = 0.6f;
constexpr int kTagProxy = 1;
constexpr int kTagBody = 2;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(glm::normalize(q)), ToBt(p)); }

bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).fuzzyZero() &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) <= 1e-6f;
}

bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

struct ObjectInfo {
    ColliderState* proxy = nullptr;
    BodyState* body = nullptr;  // the simulated body it moves with, if any
    uint32_t layerBits = 0;
    bool trigger = false;
    bool dynamic = false;
};

ObjectInfo InfoOf(const btCollisionObject* object) {
    ObjectInfo info;
    if (object->getUserIndex() == kTagProxy) {
        auto* c = static_cast<ColliderState*>(object->getUserPointer());
        info.proxy = c;
        info.body = c->body;
        info.layerBits = 1u << c->layer;
        info.trigger = c->trigger;
    } else if (object->getUserIndex() == kTagBody) {
        auto* b = static_cast<BodyState*>(object->getUserPointer());
        info.body = b;
        info.layerBits = b->layerBits;
    }
    info.dynamic = info.body && !info.body->kinematic;
    return info;
}

// The collider behind a collision object; `index` is the compound child for a body.
ColliderState* Resolve(const btCollisionObject* object, int index) {
    if (object->getUserIndex() == kTagProxy) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() != kTagBody) return nullptr;
    auto* b = static_cast<BodyState*>(object->getUserPointer());
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[index];
    if (b->children.size() == 1) return b->children[0];
    return nullptr;
}

struct PairKey {
    uint64_t a, b;  // serials, a < b
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct Side {
    ObjectHandle collider;
    ObjectHandle body;        // its Rigidbody, if any
    ObjectHandle bodyObject;  // the body's game object, if it differs from the collider's
    uint64_t serial = 0;
    Vector3 velocity{0};
};

struct PairInfo {
    bool trigger = false;
    Side a, b;
    ContactPoint contacts[4];  // oriented for side a: normals point from b towards a
    int contactCount = 0;
};

enum class Phase { Enter, Stay, Exit };
}  // namespace

struct PhysicsSystem::Impl : btOverlapFilterCallback {
    PhysicsSystem* owner = nullptr;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;
    std::vector<std::unique_ptr<ColliderState>> colliders;  // registration order
    std::vector<std::unique_ptr<BodyState>> bodies;
    uint64_t nextSerial = 1;
    bool structureDirty = false;
    bool matrixDirty = false;
    uint32_t matrix[32];
    Vector3 gravity{0, -9.81f, 0};
    std::map<PairKey, PairInfo> touching;

    Impl() {
        std::fill(std::begin(matrix), std::end(matrix), 0xffffffffu);
        world.setGravity(ToBt(gravity));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    }

    ~Impl() override {
        for (auto& c : colliders)
            if (c->proxyInWorld) world.removeCollisionObject(c->proxy.get());
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
    }

    bool LayersCollide(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
    bool MasksCollide(uint32_t bitsA, uint32_t bitsB) const {
        for (int layer = 0; bitsA; ++layer, bitsA >>= 1)
            if ((bitsA & 1u) && (matrix[layer] & bitsB)) return true;
        return false;
    }

    // Which pairs the broadphase keeps: layers that collide, at least one body, and either a trigger or a
    // dynamic body among them. Static/kinematic pairs cost nothing and report nothing.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        ObjectInfo a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        ObjectInfo b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (a.body && a.body == b.body) return false;
        if (!MasksCollide(a.layerBits, b.layerBits)) return false;
        if (!a.body && !b.body) return false;
        if (a.trigger || b.trigger) return true;
        return a.dynamic || b.dynamic;
    }

    // ---- registration ----------------------------------------------------------------------------

    BodyState* FindBody(const Collider& collider) const {
        Rigidbody* rb = collider.attachedRigidbody();
        return rb ? rb->state_ : nullptr;
    }

    void RemoveProxy(ColliderState& c) {
        if (c.proxyInWorld) world.removeCollisionObject(c.proxy.get());
        c.proxyInWorld = false;
    }

    void RemoveBody(BodyState& b) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    // Takes the collider out of the simulation, leaving its cooked shape.
    void Detach(ColliderState& c) {
        RemoveProxy(c);
        if (c.inCompound && c.body) {
            std::erase(c.body->children, &c);
            c.body->rebuild = true;
            RemoveBody(*c.body);  // its compound refers to the shape until rebuilt
        }
        c.inCompound = false;
        c.childIndex = -1;
    }

    void RecomputeAttachments() {
        structureDirty = false;
        for (auto& c : colliders) {
            BodyState* b = FindBody(*c->collider);
            if (b == c->body) continue;
            Detach(*c);
            c->body = b;
            c->dirty = true;
        }
    }

    // ---- cooking ---------------------------------------------------------------------------------

    void Cook(ColliderState& c, Vector3 scale) {
        const Collider& collider = *c.collider;
        ColliderShape desc = collider.Describe();
        c.cookedVersion = collider.shapeVersion();
        c.cookedScale = scale;
        c.trigger = collider.isTrigger();
        c.kind = desc.kind;
        c.concave = false;
        c.shape.reset();
        c.meshArray.reset();
        c.meshVertices.clear();
        c.meshIndices.clear();
        c.center = desc.center * scale;
        Vector3 absScale = glm::abs(scale);
        switch (desc.kind) {
            case ColliderShape::Kind::Box: {
                Vector3 half = glm::abs(desc.size * absScale) * 0.5f;
                auto box = std::make_unique<btBoxShape>(ToBt(half));
                float smallest = std::min({half.x, half.y, half.z});
                box->setMargin(std::clamp(smallest * 0.2f, 0.0005f, 0.04f));
                c.shape = std::move(box);
                break;
            }
            case ColliderShape::Kind::Sphere: {
                float r = std::abs(desc.radius) * std::max({absScale.x, absScale.y, absScale.z});
                c.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
                break;
            }
            case ColliderShape::Kind::Mesh: {
                c.center = vec3::zero;
                if (!desc.mesh || desc.mesh->vertices().empty() || desc.mesh->triangles().size() < 3) return;
                const auto& vertices = desc.mesh->vertices();
                const auto& triangles = desc.mesh->triangles();
                bool dynamicBody = c.body && !c.body->rb->isKinematic();
                bool wantConcave = !desc.convex;
                if (wantConcave && (dynamicBody || c.trigger)) {
                    if (!c.warnedHull)
                        Log::Warning(
                            "MeshCollider on '" + collider.gameObject().name +
                            "': a non-convex mesh on a dynamic body or trigger uses its convex hull");
                    c.warnedHull = true;
                    wantConcave = false;
                }
                if (wantConcave) {
                    c.meshVertices.reserve(vertices.size() * 3);
                    for (Vector3 v : vertices) {
                        Vector3 s = v * scale;
                        c.meshVertices.insert(c.meshVertices.end(), {s.x, s.y, s.z});
                    }
                    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                        uint32_t a = triangles[i], b = triangles[i + 1], d = triangles[i + 2];
                        if (a >= vertices.size() || b >= vertices.size() || d >= vertices.size()) continue;
                        c.meshIndices.insert(c.meshIndices.end(),
                                             {static_cast<int>(a), static_cast<int>(b), static_cast<int>(d)});
                    }
                    if (c.meshIndices.empty()) return;
                    c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                        static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * sizeof(int),
                        static_cast<int>(vertices.size()), c.meshVertices.data(), 3 * sizeof(btScalar));
                    c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
                    c.concave = true;
                } else {
                    auto hull = std::make_unique<btConvexHullShape>();
                    for (Vector3 v : vertices) hull->addPoint(ToBt(v * scale), false);
                    hull->recalcLocalAabb();
                    hull->optimizeConvexHull();
                    hull->setMargin(0.005f);
                    c.shape = std::move(hull);
                }
                break;
            }
        }
    }

    // World pose of a collider's shape: its object's position and rotation, moved by its scaled centre.
    btTransform ShapeWorldPose(const ColliderState& c) const {
        const Transform& t = c.collider->transform();
        Quaternion r = t.rotation();
        return Pose(t.position() + r * c.center, r);
    }

    btTransform BodyWorldPose(const BodyState& b) const {
        const Transform& t = b.rb->transform();
        return Pose(t.position(), t.rotation());
    }

    void PlaceProxy(ColliderState& c) {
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
        c.proxy->forceActivationState(c.body ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        c.proxy->setWorldTransform(ShapeWorldPose(c));
        c.syncedChange = c.collider->transform().changeCount();
        world.addCollisionObject(c.proxy.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        c.proxyInWorld = true;
    }

    void RebuildBody(BodyState& b) {
        RemoveBody(b);
        b.rebuild = false;
        b.readd = false;
        Rigidbody& rb = *b.rb;
        b.kinematic = rb.isKinematic();
        b.settingsVersion = rb.settingsVersion_;
        btTransform bodyPose = BodyWorldPose(b);
        btTransform toBody = bodyPose.inverse();
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        b.layerBits = 0;
        for (size_t i = 0; i < b.children.size(); ++i) {
            ColliderState& c = *b.children[i];
            c.childIndex = static_cast<int>(i);
            c.childLocal = toBody * ShapeWorldPose(c);
            c.syncedChange = c.collider->transform().changeCount();
            compound->addChildShape(c.childLocal, c.shape.get());
            b.layerBits |= 1u << c.layer;
        }
        // A lone child sitting at the body's origin needs no compound, which is much cheaper to collide.
        bool direct = b.children.size() == 1 && IsIdentity(b.children[0]->childLocal);
        if (direct) compound.reset();
        btCollisionShape* shape = b.children.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                  : direct           ? b.children[0]->shape.get()
                                                     : static_cast<btCollisionShape*>(compound.get());
        btScalar mass = b.kinematic ? 0 : rb.mass();
        btVector3 inertia(0, 0, 0);
        if (!b.kinematic) {
            if (b.children.empty())
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            else
                shape->calculateLocalInertia(mass, inertia);
        }
        if (!b.body) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_friction = kFriction;
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserIndex(kTagBody);
            b.body->setUserPointer(&b);
        } else {
            b.body->setCollisionShape(shape);
            b.body->setMassProps(mass, inertia);
        }
        b.compound = std::move(compound);
        int flags = b.body->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setCollisionFlags(flags);
        b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b.body->setDeactivationTime(0);
        int bodyFlags = b.body->getFlags();
        bodyFlags =
            rb.useGravity() ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY;
        b.body->setFlags(bodyFlags);
        b.body->setDamping(1.0f - std::exp(-rb.drag()), 1.0f - std::exp(-rb.angularDrag()));
        uint32_t k = rb.constraints();
        b.body->setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                          k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                          k & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
        b.body->setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                           k & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                           k & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
        b.body->setCenterOfMassTransform(bodyPose);
        b.body->updateInertiaTensor();
        b.syncedChange = rb.transform().changeCount();
        if (b.kinematic) {
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            b.body->setLinearVelocity(ToBt(rb.velocity_));
            b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
        }
        world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        if (!rb.useGravity()) b.body->setGravity(btVector3(0, 0, 0));
        b.inWorld = true;
    }

    // ---- sync before a step or a query -------------------------------------------------------------

    void Sync() {
        if (matrixDirty) {
            matrixDirty = false;
            for (auto& c : colliders)
                if (c->proxyInWorld) {
                    RemoveProxy(*c);
                    PlaceProxy(*c);
                }
            for (auto& b : bodies)
                if (b->inWorld) b->readd = true;
        }
        if (structureDirty) RecomputeAttachments();

        for (auto& b : bodies) {
            Rigidbody& rb = *b->rb;
            if (b->settingsVersion != rb.settingsVersion_) {
                if (b->kinematic != rb.isKinematic())
                    for (auto& c : colliders)
                        if (c->body == b.get() && c->kind == ColliderShape::Kind::Mesh) c->dirty = true;
                b->rebuild = true;
            }
        }

        for (auto& cp : colliders) {
            ColliderState& c = *cp;
            const Collider& collider = *c.collider;
            Vector3 scale = collider.transform().lossyScale();
            if (c.cookedVersion != collider.shapeVersion() ||
                glm::any(glm::greaterThan(glm::abs(scale - c.cookedScale), Vector3(1e-6f))))
                c.dirty = true;
            int layer = collider.gameObject().layer & 31;
            if (layer != c.layer) {
                c.layer = layer;
                if (c.proxyInWorld) {
                    RemoveProxy(c);
                    PlaceProxy(c);
                } else if (c.inCompound && c.body) {
                    c.body->readd = true;
                }
            }
            if (!c.dirty) continue;
            c.dirty = false;
            Detach(c);
            Cook(c, scale);
            if (!c.shape) continue;
            if (c.body && !c.trigger && !c.concave) {
                c.inCompound = true;
                c.body->children.push_back(&c);
                c.body->rebuild = true;
            } else {
                PlaceProxy(c);
            }
        }

        for (auto& bp : bodies) {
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
                world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
                if (!b.rb->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
                b.inWorld = true;
            }
            SyncBody(b);
        }

        for (auto& cp : colliders) {
            ColliderState& c = *cp;
            uint32_t change = c.collider->transform().changeCount();
            if (change == c.syncedChange) continue;
            c.syncedChange = change;
            if (c.proxyInWorld) {
                c.proxy->setWorldTransform(ShapeWorldPose(c));
            } else if (c.inCompound && c.body) {
                btTransform local = BodyWorldPose(*c.body).inverse() * ShapeWorldPose(c);
                if (!SamePose(local, c.childLocal)) {
                    c.childLocal = local;
                    if (c.body->compound)
                        c.body->compound->updateChildTransform(c.childIndex, local, true);
                    else
                        c.body->rebuild = true;  // a direct shape moved off the body's origin
                }
            }
        }
        for (auto& bp : bodies)
            if (bp->rebuild) RebuildBody(*bp);
    }

    void SyncBody(BodyState& b) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        Transform& t = rb.transform();
        if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
            btTransform current = body.getWorldTransform();
            Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : FromBt(current.getOrigin());
            Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : FromBt(current.getRotation());
            rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
            if (b.kinematic) {
                body.setWorldTransform(Pose(p, q));  // swept: the step derives its velocity
                b.movedByScript = true;
            } else {
                body.setCenterOfMassTransform(Pose(p, q));
                body.activate(true);
            }
            b.syncedChange = t.changeCount();
        } else if (t.changeCount() != b.syncedChange) {
            b.syncedChange = t.changeCount();
            btTransform target = Pose(t.position(), t.rotation());
            if (b.kinematic) {
                // Placed, not swept: only MovePosition gives a kinematic body the velocity that drags
                // what rests on it.
                body.setWorldTransform(target);
                body.setInterpolationWorldTransform(target);
            } else {
                body.setCenterOfMassTransform(target);
                body.activate(true);
            }
        }
        if (b.kinematic) {
            rb.pendingForce_ = rb.pendingDeltaV_ = rb.pendingTorque_ = rb.pendingDeltaW_ = vec3::zero;
            rb.velocityWritten_ = rb.angularVelocityWritten_ = rb.wakeRequested_ = false;
            b.velocityBeforeStep = vec3::zero;
            return;
        }
        if (rb.velocityWritten_) body.setLinearVelocity(ToBt(rb.velocity_));
        if (rb.angularVelocityWritten_) body.setAngularVelocity(ToBt(rb.angularVelocity_));
        if (rb.pendingDeltaV_ != vec3::zero)
            body.setLinearVelocity(body.getLinearVelocity() +
                                   ToBt(rb.pendingDeltaV_) * body.getLinearFactor());
        if (rb.pendingDeltaW_ != vec3::zero)
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBt(rb.pendingDeltaW_) * body.getAngularFactor());
        if (rb.pendingForce_ != vec3::zero) body.applyCentralForce(ToBt(rb.pendingForce_));
        if (rb.pendingTorque_ != vec3::zero) body.applyTorque(ToBt(rb.pendingTorque_));
        if (rb.wakeRequested_ || rb.velocityWritten_ || rb.angularVelocityWritten_) body.activate(true);
        rb.pendingForce_ = rb.pendingDeltaV_ = rb.pendingTorque_ = rb.pendingDeltaW_ = vec3::zero;
        rb.velocityWritten_ = rb.angularVelocityWritten_ = rb.wakeRequested_ = false;
        b.velocityBeforeStep = FromBt(body.getLinearVelocity());
    }

    void WriteBack() {
        for (auto& bp : bodies) {
            BodyState& b = *bp;
            if (!b.inWorld) continue;
            Rigidbody& rb = *b.rb;
            Transform& t = rb.transform();
            if (b.kinematic) {
                if (!b.movedByScript) continue;
                b.movedByScript = false;
                const btTransform& pose = b.body->getWorldTransform();
                t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            } else {
                const btTransform& pose = b.body->getWorldTransform();
                t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
                rb.velocity_ = FromBt(b.body->getLinearVelocity());
                rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
                rb.sleeping_ = !b.body->isActive();
            }
            b.syncedChange = t.changeCount();
            // Compound children moved with the body; their offsets did not change.
            for (ColliderState* c : b.children) c->syncedChange = c->collider->transform().changeCount();
        }
    }

    // ---- contacts ----------------------------------------------------------------------------------

    Side MakeSide(const ColliderState& c) const {
        Side side;
        side.collider = c.handle;
        side.serial = c.serial;
        if (c.body) {
            side.body = c.body->handle;
            GameObject& bodyObject = c.body->rb->gameObject();
            if (&bodyObject != &c.collider->gameObject()) side.bodyObject = bodyObject.handle();
            side.velocity = c.body->velocityBeforeStep;
        }
        return side;
    }

    std::map<PairKey, PairInfo> CollectContacts() const {
        std::map<PairKey, PairInfo> now;
        int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                // A speculative contact that pushed this step counts too, so the enter comes with the impact.
                if (p.getDistance() > kContactOffset && p.getAppliedImpulse() <= 0) continue;
                ColliderState* c0 = Resolve(m->getBody0(), p.m_index0);
                ColliderState* c1 = Resolve(m->getBody1(), p.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                if (c0->body && c0->body == c1->body) continue;
                if (!LayersCollide(c0->layer, c1->layer)) continue;
                bool trigger = c0->trigger || c1->trigger;
                if (!c0->body && !c1->body) continue;
                if (!trigger && !((c0->body && !c0->body->kinematic) || (c1->body && !c1->body->kinematic)))
                    continue;
                bool swap = c1->serial < c0->serial;
                ColliderState* a = swap ? c1 : c0;
                ColliderState* b = swap ? c0 : c1;
                auto [it, added] = now.try_emplace(PairKey{a->serial, b->serial});
                PairInfo& info = it->second;
                if (added) {
                    info.trigger = trigger;
                    info.a = MakeSide(*a);
                    info.b = MakeSide(*b);
                }
                if (trigger || info.contactCount >= 4) continue;
                // Bullet's normal lies on body 1 and points towards body 0.
                Vector3 normal = FromBt(p.m_normalWorldOnB);
                if (swap) normal = -normal;
                ContactPoint contact;
                contact.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                contact.normal = normal;
                contact.separation = p.getDistance();
                info.contacts[info.contactCount++] = contact;
            }
        }
        return now;
    }

    static void CollectReceivers(const Side& side, std::vector<ObjectHandle>& out) {
        Object* collider = detail::ResolveHandle(side.collider);
        if (!collider) return;
        out.push_back(static_cast<Collider*>(collider)->gameObject().handle());
        if (side.bodyObject.index) out.push_back(side.bodyObject);
    }

    static bool StillRegistered(const Side& side, Collider* collider) {
        return collider && collider->state_ && collider->state_->serial == side.serial;
    }

    // The behaviours of the side's receivers (its collider's object, then its body's), as handles.
    static void CollectBehaviours(const Side& side, std::vector<ObjectHandle>& out) {
        out.clear();
        std::vector<ObjectHandle> receivers;
        CollectReceivers(side, receivers);
        for (ObjectHandle handle : receivers) {
            auto* object = static_cast<GameObject*>(detail::ResolveHandle(handle));
            if (!object || !object->activeInHierarchy() || object->destroyRequested()) continue;
            for (const auto& component : object->components())
                if (dynamic_cast<Behaviour*>(component.get())) out.push_back(component->handle());
        }
    }

    // Calls `call` on each behaviour that may still hear it: alive, on an active object.
    template <class Call>
    static void Deliver(const std::vector<ObjectHandle>& behaviours, Call call) {
        for (ObjectHandle handle : behaviours) {
            auto* behaviour = static_cast<Behaviour*>(detail::ResolveHandle(handle));
            if (!behaviour || !behaviour->gameObject().activeInHierarchy() ||
                behaviour->gameObject().destroyRequested())
                continue;
            call(*behaviour);
        }
    }

    static Collision MakeCollision(const PairInfo& info, bool forA, Collider* self, Collider* other) {
        Collision collision;
        const Side& otherSide = forA ? info.b : info.a;
        const Side& selfSide = forA ? info.a : info.b;
        collision.collider = other;
        collision.thisCollider = self;
        collision.rigidbody = static_cast<Rigidbody*>(detail::ResolveHandle(otherSide.body));
        collision.gameObject =
            collision.rigidbody ? &collision.rigidbody->gameObject() : &other->gameObject();
        collision.transform = &collision.gameObject->transform();
        collision.relativeVelocity = otherSide.velocity - selfSide.velocity;
        for (int i = 0; i < info.contactCount; ++i) {
            ContactPoint contact = info.contacts[i];
            if (!forA) contact.normal = -contact.normal;
            contact.thisCollider = self;
            contact.otherCollider = other;
            collision.contacts.push_back(contact);
        }
        return collision;
    }

    static void DeliverPair(const PairInfo& info, Phase phase) {
        auto* colliderA = static_cast<Collider*>(detail::ResolveHandle(info.a.collider));
        auto* colliderB = static_cast<Collider*>(detail::ResolveHandle(info.b.collider));
        if (!colliderA || !colliderB) return;  // a destroyed collider is silent, and so is its partner
        bool aHears = StillRegistered(info.a, colliderA);
        bool bHears = StillRegistered(info.b, colliderB);
        for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
            bool forA = sideIndex == 0;
            if (!(forA ? aHears : bHears)) continue;
            Collider* self = forA ? colliderA : colliderB;
            Collider* other = forA ? colliderB : colliderA;
            const Side& side = forA ? info.a : info.b;
            static thread_local std::vector<ObjectHandle> behaviours;
            CollectBehaviours(side, behaviours);
            if (behaviours.empty()) continue;
            std::vector<ObjectHandle> listeners = behaviours;  // a callback may deliver further events
            if (info.trigger) {
                Deliver(listeners, [&](Behaviour& b) {
                    if (phase == Phase::Enter)
                        b.OnTriggerEnter(*other);
                    else if (phase == Phase::Stay)
                        b.OnTriggerStay(*other);
                    else
                        b.OnTriggerExit(*other);
                });
            } else {
                Collision collision = MakeCollision(info, forA, self, other);
                Deliver(listeners, [&](Behaviour& b) {
                    if (phase == Phase::Enter)
                        b.OnCollisionEnter(collision);
                    else if (phase == Phase::Stay)
                        b.OnCollisionStay(collision);
                    else
                        b.OnCollisionExit(collision);
                });
            }
        }
    }

    void DeliverEvents(std::map<PairKey, PairInfo> now) {
        struct Event {
            const PairInfo* info;
            Phase phase;
        };
        std::vector<Event> triggerEvents, collisionEvents;
        auto add = [&](const PairInfo& info, Phase phase) {
            (info.trigger ? triggerEvents : collisionEvents).push_back({&info, phase});
        };
        auto oldIt = touching.begin();
        auto newIt = now.begin();
        while (oldIt != touching.end() || newIt != now.end()) {
            if (newIt == now.end() || (oldIt != touching.end() && oldIt->first < newIt->first)) {
                add(oldIt->second, Phase::Exit);
                ++oldIt;
            } else if (oldIt == touching.end() || newIt->first < oldIt->first) {
                add(newIt->second, Phase::Enter);
                ++newIt;
            } else {
                // A pair that turned from trigger to solid (or back) ends and starts again.
                if (oldIt->second.trigger != newIt->second.trigger) {
                    add(oldIt->second, Phase::Exit);
                    add(newIt->second, Phase::Enter);
                } else {
                    add(newIt->second, Phase::Stay);
                }
                ++oldIt;
                ++newIt;
            }
        }
        std::map<PairKey, PairInfo> previous = std::move(touching);  // keeps the exits' records alive
        touching = std::move(now);
        // Callbacks may register, unregister or query; events refer to objects by handle only.
        for (const Event& e : triggerEvents) DeliverPair(*e.info, e.phase);
        for (const Event& e : collisionEvents) DeliverPair(*e.info, e.phase);
    }

    // ---- queries -----------------------------------------------------------------------------------

    bool Accepts(const ColliderState& c, uint32_t mask, QueryTriggerInteraction triggers) const {
        if (!((mask >> c.layer) & 1u)) return false;
        if (!c.trigger) return true;
        if (triggers == QueryTriggerInteraction::Ignore) return false;
        if (triggers == QueryTriggerInteraction::Collide) return true;
        return owner->queriesHitTriggers;
    }

    static uint32_t QueryBits(const btCollisionObject* object) { return InfoOf(object).layerBits; }

    bool Contains(const ColliderState& c, Vector3 point) const {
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
        return false;
    }

    Vector3 TriangleNormal(const ColliderState& c, int triangle) const {
        size_t i = static_cast<size_t>(triangle) * 3;
        if (triangle < 0 || i + 2 >= c.meshIndices.size()) return vec3::zero;
        auto vertex = [&](int k) {
            const btScalar* v = &c.meshVertices[static_cast<size_t>(c.meshIndices[i + k]) * 3];
            return Vector3(v[0], v[1], v[2]);
        };
        Vector3 n = glm::cross(vertex(1) - vertex(0), vertex(2) - vertex(0));
        return c.collider->transform().rotation() * n;
    }

    struct HitRecord {
        ColliderState* c;
        RaycastHit hit;
    };

    static std::vector<RaycastHit> SortedHits(std::map<uint64_t, HitRecord>& found) {
        std::vector<RaycastHit> hits;
        hits.reserve(found.size());
        for (auto& [serial, record] : found) hits.push_back(record.hit);
        return hits;
    }
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Run(FrameStage stage, float deltaSeconds) {
    if (stage != FrameStage::Physics || deltaSeconds <= 0) return;
    Impl& s = *impl_;
    s.Sync();
    s.world.stepSimulation(deltaSeconds, 1, deltaSeconds);
    s.WriteBack();
    s.DeliverEvents(s.CollectContacts());
}

void PhysicsSystem::Register(Collider& collider) {
    if (collider.state_) return;
    Impl& s = *impl_;
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->handle = collider.handle();
    state->serial = s.nextSerial++;
    state->layer = collider.gameObject().layer & 31;
    state->body = s.FindBody(collider);
    collider.state_ = state.get();
    s.colliders.push_back(std::move(state));
}

void PhysicsSystem::Unregister(Collider& collider) {
    ColliderState* c = collider.state_;
    if (!c) return;
    Impl& s = *impl_;
    s.Detach(*c);
    collider.state_ = nullptr;
    std::erase_if(s.colliders, [&](const auto& p) { return p.get() == c; });
}

void PhysicsSystem::Register(Rigidbody& body) {
    if (body.state_) return;
    Impl& s = *impl_;
    auto state = std::make_unique<BodyState>();
    state->rb = &body;
    state->handle = body.handle();
    state->serial = s.nextSerial++;
    body.state_ = state.get();
    s.bodies.push_back(std::move(state));
    s.structureDirty = true;
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    BodyState* b = body.state_;
    if (!b) return;
    Impl& s = *impl_;
    for (auto& c : s.colliders) {
        if (c->body != b) continue;
        s.RemoveProxy(*c);
        c->inCompound = false;
        c->childIndex = -1;
        c->body = nullptr;
        c->dirty = true;
    }
    s.RemoveBody(*b);
    body.state_ = nullptr;
    std::erase_if(s.bodies, [&](const auto& p) { return p.get() == b; });
    s.structureDirty = true;
}

void PhysicsSystem::MarkStructureChanged() { impl_->structureDirty = true; }

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  uint32_t mask, QueryTriggerInteraction triggers) {
    Impl& s = *impl_;
    Vector3 dir = Normalized(direction);
    if (dir == vec3::zero || !(maxDistance > 0)) return {};
    float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    s.Sync();
    s.world.updateAabbs();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

    struct Callback : btCollisionWorld::RayResultCallback {
        Impl* s;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        Vector3 origin, dir;
        float length;
        std::map<uint64_t, Impl::HitRecord> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return (Impl::QueryBits(static_cast<btCollisionObject*>(proxy->m_clientObject)) & mask) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderState* c = Resolve(r.m_collisionObject, index);
            if (!c || !s->Accepts(*c, mask, triggers)) return m_closestHitFraction;
            if (s->Contains(*c, origin)) return m_closestHitFraction;
            if (!c->concave && c->kind == ColliderShape::Kind::Mesh && r.m_hitFraction <= 1e-6f)
                return m_closestHitFraction;  // started inside a convex hull
            float distance = r.m_hitFraction * length;
            auto it = found.find(c->serial);
            if (it != found.end() && it->second.hit.distance <= distance) return m_closestHitFraction;
            RaycastHit hit;
            hit.distance = distance;
            hit.point = origin + dir * distance;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hit.normal = Normalized(FromBt(n));
            hit.collider = c->collider;
            found[c->serial] = {c, hit};
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep looking: every collider along the ray
        }
    } callback;
    callback.s = &s;
    callback.mask = mask;
    callback.triggers = triggers;
    callback.origin = origin;
    callback.dir = dir;
    callback.length = length;
    callback.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    s.world.rayTest(from, to, callback);
    return Impl::SortedHits(callback.found);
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

    struct Callback : btCollisionWorld::ContactResultCallback {
        Impl* s;
        const btCollisionObject* probe;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        std::map<uint64_t, ColliderState*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            return object != probe && (Impl::QueryBits(object) & mask) != 0;
        }
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (p.getDistance() > 1e-4f) return 0;
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            ColliderState* c = Resolve(other, probeFirst ? index1 : index0);
            if (c && s->Accepts(*c, mask, triggers)) found[c->serial] = c;
            return 0;
        }
    } callback;
    callback.s = &s;
    callback.probe = &probe;
    callback.mask = mask;
    callback.triggers = triggers;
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
    float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    std::vector<Collider*> startOverlaps = Overlap(true, origin, Vector3(radius), kIdentity, mask, triggers);
    std::set<const Collider*> atStart(startOverlaps.begin(), startOverlaps.end());

    btSphereShape sphere(radius);
    struct Callback : btCollisionWorld::ConvexResultCallback {
        Impl* s;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        Vector3 origin, dir;
        float length;
        const std::set<const Collider*>* atStart;
        std::map<uint64_t, Impl::HitRecord> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return (Impl::QueryBits(static_cast<btCollisionObject*>(proxy->m_clientObject)) & mask) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderState* c = Resolve(r.m_hitCollisionObject, index);
            if (!c || !s->Accepts(*c, mask, triggers) || atStart->count(c->collider))
                return m_closestHitFraction;
            if (c->concave) {
                // One-sided faces: a sweep leaving through the back of a triangle does not hit it.
                Vector3 n = s->TriangleNormal(*c, index);
                if (glm::dot(n, dir) >= 0) return m_closestHitFraction;
            }
            float distance = r.m_hitFraction * length;
            auto it = found.find(c->serial);
            if (it != found.end() && it->second.hit.distance <= distance) return m_closestHitFraction;
            RaycastHit hit;
            hit.distance = distance;
            hit.point = FromBt(r.m_hitPointLocal);
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hit.normal = Normalized(FromBt(n));
            hit.collider = c->collider;
            found[c->serial] = {c, hit};
            return m_closestHitFraction;
        }
    } callback;
    callback.s = &s;
    callback.mask = mask;
    callback.triggers = triggers;
    callback.origin = origin;
    callback.dir = dir;
    callback.length = length;
    callback.atStart = &atStart;
    s.world.convexSweepTest(&sphere, Pose(origin, kIdentity), Pose(origin + dir * length, kIdentity),
                            callback, 0);
    std::vector<RaycastHit> hits = Impl::SortedHits(callback.found);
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

void PhysicsSystem::SetCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Physics::SetCollision: layers must be in 0..31");
        return;
    }
    Impl& s = *impl_;
    uint32_t beforeA = s.matrix[layerA], beforeB = s.matrix[layerB];
    if (collide) {
        s.matrix[layerA] |= 1u << layerB;
        s.matrix[layerB] |= 1u << layerA;
    } else {
        s.matrix[layerA] &= ~(1u << layerB);
        s.matrix[layerB] &= ~(1u << layerA);
    }
    if (beforeA != s.matrix[layerA] || beforeB != s.matrix[layerB]) s.matrixDirty = true;
}

bool PhysicsSystem::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return impl_->LayersCollide(layerA, layerB);
}

Vector3 PhysicsSystem::gravity() const { return impl_->gravity; }

void PhysicsSystem::SetGravity(Vector3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    for (auto& b : impl_->bodies)
        if (b->inWorld && b->rb->useGravity() && !b->kinematic) {
            b->body->setGravity(ToBt(gravity));
            b->body->activate(true);
        }
}

int PhysicsSystem::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsSystem::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsSystem::touchingPairCount() const { return static_cast<int>(impl_->touching.size()); }

}  // namespace engine
