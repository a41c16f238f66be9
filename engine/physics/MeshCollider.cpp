/*
 * Holds a mesh collider's mesh and convex flag and hands them to the physics through Describe;
 * changes to either mark the shape changed, which queues a registered collider for the next sync.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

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
    // A mesh set earlier wins over the MeshFilter's.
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
