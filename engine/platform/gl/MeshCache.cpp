/*
 * Turns the mesh of a draw into GPU buffers on demand and frees them once the mesh is gone. Upload
 * returns the stored entry while owner and version still match, and otherwise refills the same GL
 * objects with interleaved positions and normals and a filtered index list. ReleaseDead sweeps out
 * entries whose weak owner has expired. Uploading and freeing, the destructor included, need the
 * GL context current.
 */
#include "engine/platform/gl/MeshCache.h"

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine::gl {
namespace {

void Delete(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, gpu] : meshes_) Delete(gpu);
}

// The returned reference points into the map, and stays valid through later insertions until
// ReleaseDead erases that entry.
const GpuMesh& MeshCache::Upload(const MeshDraw& draw) {
    GpuMesh& gpu = meshes_[draw.mesh];
    auto owner = gpu.owner.lock();
    // A new entry and one whose mesh has died both lock to null, so neither matches a live mesh
    // and both are filled below.
    if (owner.get() == draw.mesh && gpu.version == draw.mesh->version()) return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    gpu.owner = draw.meshRef;
    gpu.version = draw.mesh->version();
    const Mesh& m = *draw.mesh;
    const auto& v = m.vertices();
    const auto& n = m.normals();
    std::vector<float> data;
    data.reserve(v.size() * 6);
    for (size_t i = 0; i < v.size(); ++i) {
        // A vertex without a normal of its own gets one pointing up.
        const Vector3 normal = i < n.size() ? n[i] : Vector3(0, 1, 0);
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z});
    }
    // Out-of-range indices and a trailing partial triangle are dropped rather than read past the buffer.
    std::vector<uint32_t> indices;
    indices.reserve(m.triangles().size());
    for (uint32_t index : m.triangles())
        if (index < v.size()) indices.push_back(index);
    // Integer division rounds down to whole triangles: 8 remaining indices become 6.
    indices.resize(indices.size() / 3 * 3);
    // The vertex array records the index buffer binding and the attribute layout, so it must be
    // bound before they are set.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each vertex is six floats, 24 bytes, with the normal starting after the first 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    gpu.count = static_cast<GLsizei>(indices.size());
    return gpu;
}

void MeshCache::ReleaseDead() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Delete(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
