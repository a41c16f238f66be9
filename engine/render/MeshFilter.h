#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh of its object. A copy shares a shared mesh and gets its own copy of a run-time one,
// so editing a cloned creature's tube never changes the original.
class MeshFilter : public Component {
public:
    ENGINE_COMPONENT(MeshFilter)
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other)
        : Component(other),
          sharedMesh(other.sharedMesh && !other.sharedMesh->shared ? std::make_shared<Mesh>(*other.sharedMesh)
                                                                   : other.sharedMesh) {}
    MeshFilter& operator=(const MeshFilter&) = delete;

    MeshPtr sharedMesh;
};

}  // namespace engine
