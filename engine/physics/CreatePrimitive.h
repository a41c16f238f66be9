#pragma once
#include <string>

#include "engine/render/Primitives.h"

namespace engine {

class GameObject;
class Scene;

// An object drawing the shape (MeshFilter + MeshRenderer with the shared default material) with a
// collider of its shape (sphere, box; a box around capsules and cylinders; the mesh for planes and
// quads), named after the shape unless `name` is given, in the active scene or in `scene`.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = {});
GameObject* CreatePrimitive(PrimitiveType type, std::string name, Scene& scene);

}  // namespace engine
