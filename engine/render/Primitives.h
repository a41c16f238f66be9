#pragma once
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// The built-in shapes, each one shared mesh built on first use and never edited:
// Sphere: diameter 1. Capsule and Cylinder: along y, height 2, radius 0.5. Cube: side 1.
// Plane: 10 × 10 in xz, facing +y. Quad: 1 × 1 in xy, facing −z (towards a camera looking along +z).
// All are centred on the origin, with outward normals, UVs in [0, 1] and bounds.
class Primitives {
public:
    static MeshPtr GetMesh(PrimitiveType type);
    static const char* Name(PrimitiveType type);  // "Sphere", "Capsule", ...

    // White and lit, shared by every primitive that was not given a material of its own.
    static MaterialPtr DefaultMaterial();
};

}  // namespace engine
