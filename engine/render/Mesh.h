#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangle mesh data on the CPU. Renderers upload it and colliders cook it; both watch `version()` to
// notice edits, so anything that changes the arrays must call MarkChanged (the Set* and Recalculate* calls
// do).
class Mesh {
public:
    std::string name;
    // Shared meshes (primitives, loaded models) are never edited, so copies of their objects share them;
    // meshes built at run time are copied with their objects.
    bool shared = false;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }  // three indices per triangle

    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<glm::vec2> uvs);
    void SetTriangles(std::vector<uint32_t> triangles);
    void Clear();
    // Takes all four arrays at once and hands the previous ones back, so that a generator rebuilding the
    // mesh every frame reuses their storage instead of allocating. Recalculates the bounds.
    void SwapArrays(std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                    std::vector<glm::vec2>& uvs, std::vector<uint32_t>& triangles);

    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }  // local space

    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
