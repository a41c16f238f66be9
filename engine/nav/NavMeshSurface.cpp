/*
 * Builds the mesh from the component's own object; a failed build leaves built_ false, so the next
 * enable tries again.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
    built_ = NavMesh::Build(&gameObject(), settings);
    return built_;
}

void NavMeshSurface::OnEnable() {
    if (buildOnEnable && !built_) BuildNavMesh();
}

}  // namespace engine
