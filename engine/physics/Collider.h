#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Rigidbody;
class Transform;
namespace detail {
struct ColliderState;
}

// The plain description of a collider's shape that the physics world cooks (local to the collider's
// object, before its scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center{0};
    Vector3 size{1};      // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    MeshPtr mesh;         // mesh
    bool convex = false;  // mesh
};

// The world-space pieces of a capsule: its axis segment and radius, in the object's current pose.
struct CapsuleSegment {
    Vector3 a{0}, b{0};
    float radius = 0;
};
CapsuleSegment WorldCapsule(const Transform& transform, const ColliderShape& capsule);

// Base of the collider components. A collider takes part in physics while it is enabled and its object
// is active; it belongs to the nearest enabled Rigidbody on its object or above it (a compound body), or
// is static when there is none. Triggers report overlaps and do not block.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // World-space box around the collider's shape in the object's current pose.
    Bounds bounds() const;
    // The body this collider moves with: the nearest enabled Rigidbody on an active object at or above
    // this object, or null.
    Rigidbody* attachedRigidbody() const;

    // Internal to the engine.
    virtual ColliderShape Describe() const = 0;
    uint64_t shapeVersion() const { return shapeVersion_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

protected:
    Collider() = default;
    // A copy keeps the settings, never the physics world's state.
    Collider(const Collider& other) = default;
    void MarkShapeChanged();

private:
    friend class PhysicsSystem;
    NotCopied<detail::ColliderState*> state_;
    bool isTrigger_ = false;
    uint64_t shapeVersion_ = 1;
};

}  // namespace engine
