/*
 * Gathers the solid, static box and mesh colliders under one root into a single world-space
 * triangle list. CollectGeometry takes all the boxes first and then the meshes, Counts decides
 * which colliders take part, and AddBox or AddMesh appends the shape. Both append to the same two
 * arrays and shift their indices by the vertices already there, so calls on several roots can add
 * to one NavGeometry.
 */
#include "engine/nav/detail/NavGeometry.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {
void AddBox(const BoxCollider& box, std::vector<float>& vertices, std::vector<int>& triangles) {
    const Matrix4& toWorld = box.transform().localToWorldMatrix();
    Vector3 c = box.center(), h = box.size() * 0.5f;
    Vector3 corners[8];
    // Bits 0, 1 and 2 of `i` pick the sign along x, y and z: corner 5 (binary 101) lies at +x, -y,
    // +z from the centre. The face table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3(
            toWorld * Vector4(c + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1));
    Vector3 middle = Vector3(toWorld * Vector4(c, 1));
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& v : corners) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    for (const auto& f : faces) {
        int q[4] = {f[0], f[1], f[2], f[3]};
        Vector3 n = glm::cross(corners[q[1]] - corners[q[0]], corners[q[2]] - corners[q[0]]);
        Vector3 faceMid = (corners[q[0]] + corners[q[2]]) * 0.5f;
        // Recast judges a triangle walkable by its normal, so the winding is tested on the
        // transformed corners. Swapping the second and fourth corner reverses the quad and keeps
        // its diagonal.
        if (glm::dot(n, faceMid - middle) < 0)
            std::swap(q[1], q[3]);  // face outwards whatever the scale sign
        triangles.insert(triangles.end(),
                         {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
    }
}

void AddMesh(const MeshCollider& collider, std::vector<float>& vertices, std::vector<int>& triangles) {
    MeshPtr mesh = collider.sharedMesh();
    if (!mesh) return;
    const Matrix4& toWorld = collider.transform().localToWorldMatrix();
    int base = static_cast<int>(vertices.size() / 3);
    const auto& v = mesh->vertices();
    for (const Vector3& p : v) {
        Vector3 w = Vector3(toWorld * Vector4(p, 1));
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    const auto& t = mesh->triangles();
    // One or two leftover indices at the end are ignored; a triangle that points past the vertex
    // list is dropped alone.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        triangles.insert(triangles.end(), {base + static_cast<int>(t[i]), base + static_cast<int>(t[i + 1]),
                                           base + static_cast<int>(t[i + 2])});
    }
}

bool Counts(const Collider& collider, uint32_t mask) {
    if (!collider.enabled() || collider.isTrigger() || !collider.gameObject().activeInHierarchy())
        return false;
    if (collider.gameObject().destroyRequested()) return false;
    if (!((mask >> (collider.gameObject().layer & 31)) & 1u)) return false;
    // An enabled body can carry the collider away after the mesh is cut, so such a collider is
    // left out.
    Rigidbody* body = collider.gameObject().GetComponentInParent<Rigidbody>();
    return !(body && body->enabled());
}

}  // namespace

void CollectGeometry(GameObject& root, uint32_t mask, NavGeometry& geometry) {
    for (BoxCollider* box : root.GetComponentsInChildren<BoxCollider>())
        if (Counts(*box, mask)) AddBox(*box, geometry.vertices, geometry.triangles);
    for (MeshCollider* mesh : root.GetComponentsInChildren<MeshCollider>())
        if (Counts(*mesh, mask)) AddMesh(*mesh, geometry.vertices, geometry.triangles);
}

}  // namespace engine::detail
