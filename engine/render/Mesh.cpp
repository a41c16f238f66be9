/*
 * Replaces mesh arrays and derives normals and bounds from them. Each of these edits ends in
 * MarkChanged, directly or through RecalculateBounds, so the version rises after the data is in
 * place. Setting vertices refreshes the bounds but not the normals, which need their own call once
 * vertices and triangles are both set.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    MarkChanged();
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    MarkChanged();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    triangles_ = std::move(triangles);
    MarkChanged();
}

void Mesh::SwapArrays(std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                      std::vector<glm::vec2>& uvs, std::vector<uint32_t>& triangles) {
    vertices_.swap(vertices);
    normals_.swap(normals);
    uvs_.swap(uvs);
    triangles_.swap(triangles);
    RecalculateBounds();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3(0));
    // One or two leftover indices at the end form no triangle and are ignored.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Normals are sized to the vertices, so an index beyond them would write outside the
        // array; such a triangle is skipped.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Left-handed, clockwise front faces: the cross product's length is twice the area, so
        // summing unnormalised face normals weights them by area.
        const Vector3 faceNormal = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // Corners (0,0,0), (0,1,0) and (1,0,0) add (0,0,-1) to each of their three normals.
        normals_[a] += faceNormal;
        normals_[b] += faceNormal;
        normals_[c] += faceNormal;
    }
    for (Vector3& n : normals_) n = Normalized(n);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        Vector3 lo = vertices_[0], hi = vertices_[0];
        for (const Vector3& v : vertices_) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_.SetMinMax(lo, hi);
    }
    MarkChanged();
}

}  // namespace engine
