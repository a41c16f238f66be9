/*
 * Holds a box that takes its centre and size from the object's mesh unless they are set. Reads,
 * setters and Describe all go through FitIfUnset first, so the fit happens once.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void BoxCollider::FitIfUnset() const {
    if (fitted_) return;
    // Set before the lookup, so an object without a mesh keeps the unit cube and is not tried
    // again.
    fitted_ = true;
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->vertices().empty()) return;
    const Bounds& b = filter->sharedMesh->bounds();
    center_ = b.center;
    size_ = b.size();
}

Vector3 BoxCollider::center() const {
    FitIfUnset();
    return center_;
}

Vector3 BoxCollider::size() const {
    FitIfUnset();
    return size_;
}

void BoxCollider::SetCenter(Vector3 center) {
    FitIfUnset();
    center_ = center;
    MarkShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    // Fitting first keeps the mesh's centre when only the size is given.
    FitIfUnset();
    size_ = glm::abs(size);
    MarkShapeChanged();
}

void BoxCollider::Awake() { FitIfUnset(); }

ColliderShape BoxCollider::Describe() const {
    FitIfUnset();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_;
    shape.size = size_;
    return shape;
}

}  // namespace engine
