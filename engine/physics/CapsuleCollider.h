#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule in the object's local space along one local axis (`direction` 0 x, 1 y, 2 z). `height` runs
// end to end over both caps and is never less than the diameter. The object's scale stretches the height
// by the axis's scale and the radius by the larger of the other two. Defaults fit the capsule primitive.
class CapsuleCollider : public Collider {
public:
    ENGINE_COMPONENT(CapsuleCollider)

    Vector3 center() const { return center_; }
    float radius() const { return radius_; }  // local units, >= 0
    float height() const { return height_; }  // local units, >= 0
    int direction() const { return direction_; }
    void SetCenter(Vector3 center);
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);  // clamped to 0..2

    ColliderShape Describe() const override;

private:
    Vector3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
