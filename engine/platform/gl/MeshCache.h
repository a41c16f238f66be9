#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/platform/gl/Gl.h"

namespace engine {
class Mesh;
struct MeshDraw;
}  // namespace engine

namespace engine::gl {

struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = ~0ull;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;  // indices
};

// GPU buffers for each mesh drawn, uploaded again when the mesh's version changes. Keyed by address; the
// weak owner tells a new mesh at a reused address from the old one, and lets dead meshes be freed.
class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Uploads the mesh when it is new or changed (which binds its vertex array).
    const GpuMesh& Upload(const MeshDraw& draw);
    // Frees the buffers of meshes that no longer exist; call once the frame is drawn.
    void ReleaseDead();

private:
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace engine::gl
