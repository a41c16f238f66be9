#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere in the object's local space, scaled by the largest axis of the object's scale. Added without
// a radius, it fits the bounds of the object's mesh the first time it is used; with no mesh, radius 0.5.
class SphereCollider : public Collider {
public:
    ENGINE_COMPONENT(SphereCollider)

    Vector3 center() const;
    float radius() const;  // local units, >= 0
    void SetCenter(Vector3 center);
    void SetRadius(float radius);

    ColliderShape Describe() const override;
    void Awake() override;

private:
    void FitIfUnset() const;
    mutable Vector3 center_{0};
    mutable float radius_ = 0.5f;
    mutable bool fitted_ = false;
};

}  // namespace engine
