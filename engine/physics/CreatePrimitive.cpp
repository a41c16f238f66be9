/*
 * Builds ready-made objects for the primitive shapes. Both CreatePrimitive overloads create the
 * object, in the active scene or the given one, and leave mesh, material and collider to Dress.
 */
#include "engine/physics/CreatePrimitive.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

GameObject* Dress(GameObject* object, PrimitiveType type) {
    // The mesh is assigned before any collider is added, so a box collider that fits itself to the
    // mesh finds it.
    object->AddComponent<MeshFilter>()->sharedMesh = Primitives::GetMesh(type);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(Primitives::DefaultMaterial());
    switch (type) {
        case PrimitiveType::Sphere:
            object->AddComponent<SphereCollider>()->SetRadius(0.5f);
            break;
        case PrimitiveType::Cube:
            // An explicit size replaces the one a box would take from the mesh; the centre still
            // comes from the mesh.
            object->AddComponent<BoxCollider>()->SetSize(vec3::one);
            break;
        case PrimitiveType::Capsule:
            // The collider's defaults already match the shape: radius 0.5, height 2, along y.
            object->AddComponent<CapsuleCollider>();
            break;
        case PrimitiveType::Cylinder:  // no cylinder collider: the box around the shape
            object->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
            break;
        case PrimitiveType::Plane:
        case PrimitiveType::Quad:
            object->AddComponent<MeshCollider>();
            break;
    }
    return object;
}

}  // namespace

GameObject* CreatePrimitive(PrimitiveType type, std::string name) {
    // An empty name counts as none given and is replaced by the shape's own.
    return Dress(GameObject::Create(name.empty() ? Primitives::Name(type) : std::move(name)), type);
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Scene& scene) {
    return Dress(GameObject::Create(name.empty() ? Primitives::Name(type) : std::move(name), scene), type);
}

}  // namespace engine
