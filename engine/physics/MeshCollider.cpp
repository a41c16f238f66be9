#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshCollider::MeshCollider(const MeshCollider& other) : Collider(other), convex_(other.convex_) {
    // A run-time mesh shared with the original's MeshFilter is copied with that filter; Awake takes the
    // copy's filter mesh instead of pointing back at the original's.
    auto* filter = other.gameObject().GetComponent<MeshFilter>();
    bool fromFilter = filter && filter->sharedMesh == other.mesh_;
    if (!fromFilter)
        mesh_ = other.mesh_ && !other.mesh_->shared ? std::make_shared<Mesh>(*other.mesh_) : other.mesh_;
}

void MeshCollider::SetSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    MarkShapeChanged();
}

void MeshCollider::Awake() {
    if (mesh_) return;
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) {
        mesh_ = filter->sharedMesh;
        MarkShapeChanged();
    }
}

ColliderShape MeshCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = mesh_;
    shape.convex = convex_;
    return shape;
}

}  // namespace engine
