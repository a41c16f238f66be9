#pragma once
// Private to the physics implementation: never include from a header outside engine/physics/detail.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

struct BodyState;

// A registered collider's or body's place on the list of what the next sync looks at: it moved, its
// settings, shape or pending forces changed, or it is new. Listed once until the sync takes the list, so a
// sync costs what changed, not what exists.
template <class State>
struct Queued : TransformWatcher {
    std::vector<State*>* queue = nullptr;
    bool queued = false;
    void Queue() {
        if (queued || !queue) return;
        queued = true;
        queue->push_back(static_cast<State*>(this));
    }
    void OnTransformChanged() final { Queue(); }

protected:
    ~Queued() = default;
};

// What the simulation holds for one registered collider.
struct ColliderState final : Queued<ColliderState> {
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
    bool aabbStale = false;  // the proxy moved since the broadphase last saw it
    uint32_t syncedChange = ~0u;
    btTransform childLocal = btTransform::getIdentity();
};

// What the simulation holds for one registered Rigidbody.
struct BodyState final : Queued<BodyState> {
    Rigidbody* rb = nullptr;
    ObjectHandle handle;
    uint64_t serial = 0;  // registration number: the order bodies are synced in
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null when the body uses its only child's shape directly
    std::vector<ColliderState*> children;       // compound children in index order
    bool inWorld = false;
    bool rebuild = true;
    bool readd = false;
    bool kinematic = false;
    bool movedByScript = false;  // a kinematic MovePosition to write back after the step
    bool restWritten = false;    // asleep at the last write-back, which wrote its resting pose
    // Where a lone shape used without a compound sits from the body's transform: Bullet simulates the
    // shape's centre. Identity for a compound.
    btTransform shapeOffset = btTransform::getIdentity();
    bool aabbStale = false;  // the body moved since the broadphase last saw it
    uint64_t settingsVersion = 0;
    uint32_t syncedChange = ~0u;
    uint32_t layerBits = 0;
    Vector3 velocityBeforeStep{0};  // what contacts report as the body's approach speed
};

constexpr float kFriction = 0.6f;  // one friction for every surface

// A transform's change count, taken with its pose worked out, so that its next change is heard (see
// TransformWatcher). Every synced count is taken this way.
inline uint32_t SettledChange(const Transform& t) {
    t.localToWorldMatrix();
    return t.changeCount();
}

// World pose of a collider's shape: its object's position and rotation, moved by its scaled centre.
inline btTransform ShapeWorldPose(const ColliderState& c) {
    const Transform& t = c.collider->transform();
    Quaternion r = t.rotation();
    return Pose(t.position() + r * c.center, r);
}

inline btTransform BodyWorldPose(const BodyState& b) {
    const Transform& t = b.rb->transform();
    return Pose(t.position(), t.rotation());
}

// Front normal (cross(v1 - v0, v2 - v0), unnormalised, world axes) of a triangle of a cooked concave
// mesh, or zero.
inline Vector3 TriangleNormal(const ColliderState& c, int triangle) {
    size_t i = static_cast<size_t>(triangle) * 3;
    if (triangle < 0 || i + 2 >= c.meshIndices.size()) return vec3::zero;
    auto vertex = [&](int k) {
        const btScalar* v = &c.meshVertices[static_cast<size_t>(c.meshIndices[i + k]) * 3];
        return Vector3(v[0], v[1], v[2]);
    };
    Vector3 n = glm::cross(vertex(1) - vertex(0), vertex(2) - vertex(0));
    return c.collider->transform().rotation() * n;
}

// User index of a Bullet collision object: which of the two states its user pointer is.
constexpr int kTagProxy = 1;
constexpr int kTagBody = 2;

// What the broadphase filter and the queries need to know of a collision object.
struct ObjectInfo {
    BodyState* body = nullptr;  // the simulated body it moves with, if any
    uint32_t layerBits = 0;
    bool trigger = false;
    bool dynamic = false;
};

inline ObjectInfo InfoOf(const btCollisionObject* object) {
    ObjectInfo info;
    if (object->getUserIndex() == kTagProxy) {
        auto* c = static_cast<ColliderState*>(object->getUserPointer());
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
inline ColliderState* Resolve(const btCollisionObject* object, int index) {
    if (object->getUserIndex() == kTagProxy) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() != kTagBody) return nullptr;
    auto* b = static_cast<BodyState*>(object->getUserPointer());
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[index];
    if (b->children.size() == 1) return b->children[0];
    return nullptr;
}

}  // namespace engine::detail
