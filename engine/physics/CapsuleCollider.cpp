/*
 * Stores a capsule's settings, limits them as they are set and marks each change, so Describe can
 * pass them on unaltered.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // A height below the diameter is kept as given; WorldCapsule then shrinks the segment to a
    // point, leaving a sphere.
    height_ = std::max(0.0f, height);
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeChanged();
}

ColliderShape CapsuleCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center_;
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = direction_;
    return shape;
}

}  // namespace engine
