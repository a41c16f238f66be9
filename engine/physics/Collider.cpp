/*
 * Connects colliders to the physics system and works out their world-space extents. Enabling
 * registers a collider, disabling or destroying it unregisters it, and a change of parent marks
 * the structure as changed. The extents start from the shape that the derived class returns from
 * Describe, combined with the object's current transform.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// Any corner can become the extreme one after rotation, so all eight are transformed. The result
// is axis-aligned and may be larger than the box: a unit cube turned 45 degrees about y spans
// about 1.41 along x and z.
Bounds TransformBox(const Matrix4& toWorld, Vector3 center, Vector3 extents) {
    Bounds out;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = center + Vector3(i & 1 ? extents.x : -extents.x, i & 2 ? extents.y : -extents.y,
                                          i & 4 ? extents.z : -extents.z);
        Vector3 world = Vector3(toWorld * Vector4(corner, 1.0f));
        // The first corner seeds the bounds; growing a default one could take in a point that is
        // not part of the box.
        if (first) {
            out = Bounds(world, vec3::zero);
            first = false;
        } else {
            out.Encapsulate(world);
        }
    }
    return out;
}
}  // namespace

CapsuleSegment WorldCapsule(const Transform& transform, const ColliderShape& capsule) {
    int axis = std::clamp(capsule.direction, 0, 2);
    Vector3 scale = glm::abs(transform.lossyScale());
    // The modulo picks the two axes across the capsule. With scale (1, 3, 2), axis y, radius 0.5
    // and height 2, `across` is 2, the radius 1 and `half` 3 - 1 = 2, so the capsule is 6 long end
    // to end.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    CapsuleSegment out;
    out.radius = std::abs(capsule.radius) * across;
    float half = std::max(std::abs(capsule.height) * scale[axis] * 0.5f - out.radius, 0.0f);
    Vector3 along(0);
    along[axis] = 1;
    Vector3 center = transform.TransformPoint(capsule.center);
    Vector3 offset = transform.rotation() * along * half;
    out.a = center - offset;
    out.b = center + offset;
    return out;
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

Bounds Collider::bounds() const {
    ColliderShape shape = Describe();
    const Matrix4& toWorld = transform().localToWorldMatrix();
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return TransformBox(toWorld, shape.center, glm::abs(shape.size) * 0.5f);
        case ColliderShape::Kind::Sphere: {
            Vector3 scale = glm::abs(transform().lossyScale());
            // The largest scale applies to all axes, so the shape stays a sphere: radius 0.5 under
            // scale (1, 2, 1) becomes 1.
            float r = std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z});
            return Bounds(transform().TransformPoint(shape.center), Vector3(2 * r));
        }
        case ColliderShape::Kind::Capsule: {
            CapsuleSegment capsule = WorldCapsule(transform(), shape);
            Bounds out(capsule.a, Vector3(2 * capsule.radius));
            out.Encapsulate(Bounds(capsule.b, Vector3(2 * capsule.radius)));
            return out;
        }
        case ColliderShape::Kind::Mesh:
            if (!shape.mesh) return Bounds(transform().position(), vec3::zero);
            return TransformBox(toWorld, shape.mesh->bounds().center, shape.mesh->bounds().extents);
    }
    return {};
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        std::vector<Rigidbody*> bodies;
        t->gameObject().GetComponents(bodies);
        // A disabled body does not end the search; the walk goes on to the next body or parent.
        for (Rigidbody* body : bodies)
            if (body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() { World::Current().GetSystem<PhysicsSystem>().Register(*this); }

void Collider::OnDisable() {
    // FindSystem may return null, so a collider can also go away when there is no physics system.
    if (auto* system = World::Current().FindSystem<PhysicsSystem>()) system->Unregister(*this);
}

void Collider::OnDestroy() {
    if (auto* system = World::Current().FindSystem<PhysicsSystem>()) system->Unregister(*this);
}

void Collider::OnTransformParentChanged() {
    // A new parent can change which body attachedRigidbody finds.
    if (auto* system = World::Current().FindSystem<PhysicsSystem>()) system->MarkStructureChanged();
}

}  // namespace engine
