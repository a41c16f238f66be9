#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter with its materials (one per submesh; we have one submesh, so
// the first material is drawn and the others are kept for code that reads them).
class MeshRenderer final : public Renderer {
public:
    ENGINE_COMPONENT(MeshRenderer)
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
    Bounds bounds() const override;
};

// The world-space box of a local box under a transform matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld);

}  // namespace engine
