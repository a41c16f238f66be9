#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space. Added without a size, it fits the bounds of the object's mesh
// (MeshFilter) the first time it is used; with no mesh it is a unit cube.
class BoxCollider : public Collider {
public:
    ENGINE_COMPONENT(BoxCollider)

    Vector3 center() const;
    Vector3 size() const;  // local units, each component >= 0
    void SetCenter(Vector3 center);
    void SetSize(Vector3 size);

    ColliderShape Describe() const override;
    void Awake() override;

private:
    void FitIfUnset() const;
    mutable Vector3 center_{0};
    mutable Vector3 size_{1};
    mutable bool fitted_ = false;  // size given or fitted
};

}  // namespace engine
