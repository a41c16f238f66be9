/*
 * Turns a collider's settings and its object's scale into a Bullet shape held by the
 * ColliderState. The sync detaches the collider first, because the old shape is destroyed here,
 * then reads the resulting shape, trigger and concave flags to choose between a compound child and
 * a collision object of its own. The state's body must already be set, since a mesh cooks
 * differently for a dynamic body.
 */
#include "engine/physics/detail/ShapeCooking.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

void CookShape(ColliderState& c, Vector3 scale) {
    const Collider& collider = *c.collider;
    ColliderShape desc = collider.Describe();
    // Recorded before any early return, so a mesh that yields no shape still counts as cooked at
    // this version and scale.
    c.cookedVersion = collider.shapeVersion();
    c.cookedScale = scale;
    c.trigger = collider.isTrigger();
    c.kind = desc.kind;
    c.concave = false;
    // The shape goes first: it points into the mesh array, which points into the two vectors.
    c.shape.reset();
    c.meshArray.reset();
    c.meshVertices.clear();
    c.meshIndices.clear();
    c.center = desc.center * scale;
    Vector3 absScale = glm::abs(scale);
    switch (desc.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = glm::abs(desc.size * absScale) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            // A fifth of the thinnest half extent, within limits: 0.05 gives a margin of 0.01,
            // while 0.5 would give 0.1 and is held to 0.04.
            box->setMargin(std::clamp(smallest * 0.2f, 0.0005f, 0.04f));
            c.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            float r = std::abs(desc.radius) * std::max({absScale.x, absScale.y, absScale.z});
            c.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(desc.direction, 0, 2);
            // The larger scale across the axis widens the radius. Radius 0.5, height 2, direction
            // 1 and scale (1, 3, 2) give a radius of 1 and a cylinder of 2 * 3 - 2 = 4; the height
            // includes both caps, so a short capsule ends up as a sphere.
            float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
            float r = std::max(std::abs(desc.radius) * across, 1e-4f);
            float cylinder = std::max(std::abs(desc.height) * absScale[axis] - 2 * r, 0.0f);
            if (axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            // Mesh vertices are already relative to the object's origin.
            c.center = vec3::zero;
            if (!desc.mesh || desc.mesh->vertices().empty() || desc.mesh->triangles().size() < 3) return;
            const auto& vertices = desc.mesh->vertices();
            const auto& triangles = desc.mesh->triangles();
            bool dynamicBody = c.body && !c.body->rb->isKinematic();
            bool wantConcave = !desc.convex;
            if (wantConcave && (dynamicBody || c.trigger)) {
                if (!c.warnedHull)
                    Log::Warning("MeshCollider on '" + collider.gameObject().name +
                                 "': a non-convex mesh on a dynamic body or trigger uses its convex hull");
                c.warnedHull = true;
                wantConcave = false;
            }
            if (wantConcave) {
                c.meshVertices.reserve(vertices.size() * 3);
                for (Vector3 v : vertices) {
                    Vector3 s = v * scale;
                    c.meshVertices.insert(c.meshVertices.end(), {s.x, s.y, s.z});
                }
                for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                    uint32_t a = triangles[i], b = triangles[i + 1], d = triangles[i + 2];
                    // A skipped triangle leaves no gap in meshIndices, so the triangle numbers
                    // Bullet reports still match what TriangleNormal looks up.
                    if (a >= vertices.size() || b >= vertices.size() || d >= vertices.size()) continue;
                    c.meshIndices.insert(c.meshIndices.end(),
                                         {static_cast<int>(a), static_cast<int>(b), static_cast<int>(d)});
                }
                if (c.meshIndices.empty()) return;
                // Bullet keeps these pointers instead of copying, so neither vector may grow or
                // change while the shape exists.
                c.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * sizeof(int),
                    static_cast<int>(vertices.size()), c.meshVertices.data(), 3 * sizeof(btScalar));
                c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
                c.concave = true;
            } else {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds until all points are in; recalcLocalAabb then
                // works them out once.
                for (Vector3 v : vertices) hull->addPoint(ToBt(v * scale), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                hull->setMargin(0.005f);
                c.shape = std::move(hull);
            }
            break;
        }
    }
}
}  // namespace engine::detail
