/*
 * Finds the world box of an object's mesh from its local box and matrix; without a mesh the box
 * has no size and sits at the object's position.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    Vector3 center = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 extents{0};
    // Absolute values keep rotated axes from cancelling: extents (2,1,1) turned 90 degrees about z
    // become (1,2,1).
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) extents[axis] += std::abs(m[k][axis]) * local.extents[k];
    Bounds out;
    out.center = center;
    out.extents = extents;
    return out;
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Bounds(transform().position(), Vector3(0));
    return TransformBounds(filter->sharedMesh->bounds(), transform().localToWorldMatrix());
}

}  // namespace engine
