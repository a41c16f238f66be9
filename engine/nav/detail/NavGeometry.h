#pragma once
// Private to the navigation implementation: never include from a header outside engine/nav/detail.
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::detail {

// World-space triangles that the navigation mesh is cut from.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
};

// Adds the colliders under `root` that count for the mesh (see NavMesh::Build) and whose layer is in `mask`.
void CollectGeometry(GameObject& root, uint32_t mask, NavGeometry& geometry);

}  // namespace engine::detail
