/*
 * Holds a sphere's centre and radius, taken once from the mesh bounds before the first read or
 * write, and hands them to physics as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void SphereCollider::FitIfUnset() const {
    if (fitted_) return;
    // Set before the mesh is looked up, so an object without one keeps the defaults and does not
    // try again later.
    fitted_ = true;
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->vertices().empty()) return;
    const Bounds& b = filter->sharedMesh->bounds();
    center_ = b.center;
    // Half-extents of (1, 2, 0.5) give radius 2.
    radius_ = std::max({b.extents.x, b.extents.y, b.extents.z});
}

Vector3 SphereCollider::center() const {
    FitIfUnset();
    return center_;
}

float SphereCollider::radius() const {
    FitIfUnset();
    return radius_;
}

void SphereCollider::SetCenter(Vector3 center) {
    // Fitting first keeps the mesh's radius and stops a later fit from overwriting the new centre.
    FitIfUnset();
    center_ = center;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    FitIfUnset();
    radius_ = std::max(0.0f, radius);
    MarkShapeChanged();
}

void SphereCollider::Awake() { FitIfUnset(); }

ColliderShape SphereCollider::Describe() const {
    FitIfUnset();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center_;
    shape.radius = radius_;
    return shape;
}

}  // namespace engine
