#pragma once
#include "engine/physics/Collider.h"
#include "engine/render/MeshSlot.h"

namespace engine {

// A collider cooked from a triangle mesh. Without a mesh of its own it takes the object's MeshFilter mesh.
// Non-convex meshes collide only as static colliders or on kinematic bodies; on a dynamic body or as a
// trigger the convex hull is used. Mesh faces are one-sided: bodies and queries from behind pass through.
// The cooked shape is a snapshot: after editing the mesh, call Rebuild.
class MeshCollider : public Collider {
public:
    ENGINE_COMPONENT(MeshCollider)

    MeshPtr sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    // Cooks the mesh again at the next physics sync.
    void Rebuild() { MarkShapeChanged(); }

    ColliderShape Describe() const override;
    void Awake() override;

private:
    MeshSlot mesh_;
    bool convex_ = false;
};

}  // namespace engine
