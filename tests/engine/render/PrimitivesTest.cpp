/*
 * Checks the built-in primitive meshes and the objects made from them. The parameterised test
 * looks at the geometry of each shape: size, winding, normals and texture coordinates. The last
 * test follows a sphere and a capsule from CreatePrimitive through rendering bounds, physics and
 * copying, where the mesh must stay one shared object.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TubeAndPrimitiveChecks.h"

namespace engine {
namespace {

// One shape with the full extent of its bounds. The closed flag is false for the flat shapes,
// whose open borders would fail the closed surface check.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
    bool closed;
};

// Direction from the shape's core to a surface point, for the outward test.
Vector3 Outward(PrimitiveType type, Vector3 p) {
    // A capsule's core is the segment from y = -0.5 to 0.5, so its top point (0, 1, 0) gives (0,
    // 0.5, 0). Flat shapes have no inside, so their facing side is used. The others are centred on
    // the origin, where the position itself points outward.
    switch (type) {
        case PrimitiveType::Capsule:
            return p - Vector3(0, glm::clamp(p.y, -0.5f, 0.5f), 0);
        case PrimitiveType::Plane:
            return vec3::up;
        case PrimitiveType::Quad:
            return vec3::back;
        default:
            return p;
    }
}

void PrintTo(const PrimitiveCase& c, std::ostream* out) { *out << Primitives::Name(c.type); }

class PrimitivesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitivesTest, SharedMeshWithOutwardNormalsUvsAndBounds) {
    const PrimitiveCase c = GetParam();
    MeshPtr mesh = Primitives::GetMesh(c.type);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->shared);
    EXPECT_EQ(mesh->name, Primitives::Name(c.type));
    // Compares pointers, not contents: a second request must return the very same mesh.
    EXPECT_EQ(mesh, Primitives::GetMesh(c.type)) << "built once";

    EXPECT_TRUE(Approximately(mesh->bounds().center, vec3::zero));
    EXPECT_TRUE(Approximately(mesh->bounds().size(), c.size))
        << mesh->bounds().size().x << " " << mesh->bounds().size().y << " " << mesh->bounds().size().z;
    EXPECT_TRUE(testing::WindingMatchesNormals(*mesh));
    if (c.closed) {
        EXPECT_TRUE(testing::IsClosedSurface(*mesh));
    }

    const auto& v = mesh->vertices();
    ASSERT_EQ(mesh->uvs().size(), v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // Asks just for an angle below 90 degrees, since normals at hard edges do not point
        // straight away from the centre. A cube corner at (0.5, 0.5, 0.5) with the normal (0, 1,
        // 0) gives 0.5.
        EXPECT_GT(glm::dot(mesh->normals()[i], Outward(c.type, v[i])), 0.0f) << "vertex " << i;
        const glm::vec2 uv = mesh->uvs()[i];
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << "uv of vertex " << i;
    }

    // The engine's own normals agree with the winding: each recalculated normal leans the same way
    // (seam copies at the poles belong to no triangle and get none).
    Mesh copy = *mesh;
    // Works on a copy, because the mesh is shared and new normals would show up for its other
    // users.
    copy.RecalculateNormals();
    for (size_t i = 0; i < v.size(); ++i) {
        if (copy.normals()[i] == vec3::zero) continue;
        // For unit normals, a dot product above 0.5 means less than 60 degrees apart, which leaves
        // room for smoothing differences while catching a flipped triangle.
        EXPECT_GT(glm::dot(copy.normals()[i], mesh->normals()[i]), 0.5f) << "vertex " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitivesTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, false},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}, false}),
                         [](const auto& info) { return std::string(Primitives::Name(info.param.type)); });

TEST(Primitives, CreateMakesADrawnObjectWhoseCopiesShareTheMesh) {
    World world;
    GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
    EXPECT_EQ(sphere->name, "Sphere");
    // The component checks stop the test on failure, because the lines below dereference these
    // pointers.
    ASSERT_TRUE(sphere->GetComponent<MeshFilter>());
    ASSERT_TRUE(sphere->GetComponent<MeshRenderer>());
    EXPECT_EQ(sphere->GetComponent<MeshFilter>()->sharedMesh, Primitives::GetMesh(PrimitiveType::Sphere));
    EXPECT_EQ(sphere->GetComponent<MeshRenderer>()->sharedMaterial(), Primitives::DefaultMaterial());
    sphere->transform().SetPosition({1, 2, 3});
    const Bounds drawn = sphere->GetComponent<MeshRenderer>()->bounds();
    EXPECT_TRUE(Approximately(drawn.center, Vector3(1, 2, 3)));
    EXPECT_TRUE(Approximately(drawn.size(), vec3::one));

    ASSERT_TRUE(sphere->GetComponent<SphereCollider>());
    // The world steps between moving the sphere and casting the ray, so the ray is to meet the
    // collider at its new position.
    world.Step(1.0f / 60);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 2, -5}, vec3::forward, hit));
    // From z = -5 to the centre at z = 3 is 8, less the sphere's radius of 0.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    // Creates the capsule in the world's templates scene, to serve as the source for the copy
    // below.
    GameObject* capTemplate = CreatePrimitive(PrimitiveType::Capsule, "Bone", world.templates());
    EXPECT_EQ(capTemplate->scene(), &world.templates());
    GameObject* copy = Instantiate(*capTemplate);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh,
              capTemplate->GetComponent<MeshFilter>()->sharedMesh)
        << "a shared mesh is not copied";
}

}  // namespace
}  // namespace engine
