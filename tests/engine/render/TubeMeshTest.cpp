/*
 * Builds tube meshes along polylines and checks the result as geometry: closed surface, winding,
 * distance from the stroke, bounds, twist and cap texture coordinates. The first tests call the
 * static Build on a bare Mesh, with strokes from the two generators and a brute-force
 * nearest-point search as an independent reference. The later ones drive the component inside a
 * World: points and radius are set, and the mesh is read back from the MeshFilter, from the tube
 * itself or through a raycast. Those tests construct the World before creating any object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TubeAndPrimitiveChecks.h"
#include "engine/render/TubeMesh.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Projects p onto each segment, clamps to the segment's ends and keeps the closest result. The
// line needs at least one point, since front() of an empty vector is undefined. For the segment
// (0,0,0)-(1,0,0) and p = (1.5,0.1,0), t is 1.5 clamped to 1, so a point on an end cap is measured
// from the end point.
Vector3 NearestOnPolyline(const std::vector<Vector3>& line, Vector3 p) {
    Vector3 best = line.front();
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector3 a = line[i], ab = line[i + 1] - a;
        const float len2 = glm::dot(ab, ab);
        // Repeated points give a zero-length segment; t = 0 avoids dividing 0 by 0, which would
        // give NaN.
        const float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vector3 q = a + t * ab;
        if (glm::distance(q, p) < glm::distance(best, p)) best = q;
    }
    return best;
}

// Each point turns 0.05 rad, widens the radius by 0.01 and climbs 0.02. With 400 points the last
// one is at 19.95 rad, a little over three turns, at radius 4.99 and height 7.98, so neighbouring
// turns stay well apart.
std::vector<Vector3> Spiral(int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float a = i * 0.05f;
        points.push_back({std::cos(a) * (1 + 0.01f * i), 0.02f * i, std::sin(a) * (1 + 0.01f * i)});
    }
    return points;
}

// The curvature changes sign where 0.15 * i passes a multiple of pi, about every 21 points, so 300
// points contain 14 such places after the start.
std::vector<Vector3> PlanarWiggle(int count) {  // in z = 0, with inflections where Frenet frames flip
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) points.push_back({0.05f * i, 0.5f * std::sin(0.15f * i), 0});
    return points;
}

struct TubeCase {
    const char* name;
    std::vector<Vector3> points;
    float radius;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const TubeCase& c, std::ostream* out) { *out << c.name; }

class TubeShapeTest : public ::testing::TestWithParam<TubeCase> {};

TEST_P(TubeShapeTest, ClosedWithOutwardNormalsAndBoundsOfPointsPlusRadius) {
    const TubeCase& c = GetParam();
    Mesh mesh;
    const TubeOptions options;
    TubeMesh::Build(mesh, c.points, c.radius, options);

    EXPECT_TRUE(testing::IsClosedSurface(mesh)) << "caps at both ends close the tube";
    EXPECT_TRUE(testing::WindingMatchesNormals(mesh));
    const auto& v = mesh.vertices();
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector3 q = NearestOnPolyline(c.points, v[i]);
        // Never outside the swept sphere; inside it only at the inner side of bends.
        EXPECT_LE(glm::distance(v[i], q), c.radius * 1.0001f) << "vertex " << i;
        // A positive dot product means that the normal points away from the stroke, which winding
        // checks alone would not show for a tube turned inside out.
        EXPECT_GT(glm::dot(mesh.normals()[i], v[i] - q), 0) << "vertex " << i;
    }

    // The box starts at the first point with no size. Starting at the origin would wrongly include
    // it, for instance in the sphere case around (2, 3, 4).
    Bounds expected(c.points.front(), vec3::zero);
    for (const Vector3& p : c.points) expected.Encapsulate(p);
    // A polygon of `sides` edges reaches at least cos(half an edge angle) of the radius in every direction.
    const float reach = c.radius * std::cos(kPi / options.sides) * std::cos(kPi / (4 * options.capRings));
    // Each side of the box is held between two limits: no farther out than the full radius, and no
    // nearer than the reach of the inscribed polygon. The second limit catches a tube that is too
    // thin or lacks its caps.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(mesh.bounds().min()[axis], expected.min()[axis] - c.radius - 1e-5f);
        EXPECT_LE(mesh.bounds().min()[axis], expected.min()[axis] - reach + 1e-5f);
        EXPECT_LE(mesh.bounds().max()[axis], expected.max()[axis] + c.radius + 1e-5f);
        EXPECT_GE(mesh.bounds().max()[axis], expected.max()[axis] + reach - 1e-5f);
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Strokes, TubeShapeTest,
    ::testing::Values(
        TubeCase{"TwoPoints", {{0, 0, 0}, {1, 0, 0}}, 0.15f},
        TubeCase{"TwoPointsDiagonal", {{-1, 2, 0.5f}, {0.3f, -0.4f, 1.1f}}, 0.2f},
        TubeCase{"HundredsOfPointsSpiral", Spiral(400), 0.05f},
        TubeCase{"PlanarWiggle", PlanarWiggle(300), 0.1f},
        TubeCase{"RepeatedPoints", {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {1, 1, 0}}, 0.1f},
        TubeCase{"SharpHairpin", {{0, 0, 0}, {1, 0, 0}, {0, 0.5f, 0}}, 0.1f},
        TubeCase{"OneDistinctPointIsASphere", {{2, 3, 4}, {2, 3, 4}}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Ring frames carried by parallel transport: along a planar stroke the first ring vertex keeps the same
// angle to the plane, where Frenet frames would flip at each inflection.
TEST(TubeMesh, PlanarStrokeDoesNotTwist) {
    const std::vector<Vector3> points = PlanarWiggle(200);
    Mesh mesh;
    TubeOptions options;
    TubeMesh::Build(mesh, points, 0.1f, options);
    // A ring takes sides + 1 vertices, so ring i starts at i * ring. This relies on Build writing
    // one ring per point, in order, from index 0.
    const int ring = options.sides + 1;
    // The stroke lies in z = 0, so the z offset alone gives the angle of the first ring vertex to
    // the plane.
    const float first = (mesh.vertices()[0] - points[0]).z;
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR((mesh.vertices()[i * ring] - points[i]).z, first, 1e-3f) << "ring " << i;
}

TEST(TubeMesh, FlatCapsAndCapTextureRectangle) {
    Mesh mesh;
    TubeOptions options;
    options.capRings = 0;
    options.capUv = {0, 0, 1.0f / 3, 1.0f / 3};
    TubeMesh::Build(mesh, std::vector<Vector3>{{0, 0, 0}, {0, 0, 2}}, 0.25f, options);
    EXPECT_TRUE(testing::IsClosedSurface(mesh));
    EXPECT_TRUE(testing::WindingMatchesNormals(mesh));
    // Without cap rings the tube ends exactly at its end points; round caps would reach from -0.25
    // to 2.25.
    EXPECT_NEAR(mesh.bounds().min().z, 0, 1e-6f);
    EXPECT_NEAR(mesh.bounds().max().z, 2, 1e-6f);
    // Two points give two body rings, and the vertices after them belong to the caps.
    const int bodyVertices = 2 * (options.sides + 1);
    for (size_t i = bodyVertices; i < mesh.vertices().size(); ++i) {
        const glm::vec2 uv = mesh.uvs()[i];
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1.0f / 3 + 1e-6f && uv.y >= 0 && uv.y <= 1.0f / 3 + 1e-6f) << i;
        EXPECT_NEAR(std::abs(mesh.normals()[i].z), 1, 1e-6f) << "flat cap normals point along the tube";
    }
}

// A finger that jitters straight back gives a tube folded over itself, but never a broken mesh.
TEST(TubeMesh, StrokeTurningStraightBackStaysFinite) {
    Mesh mesh;
    // At (1,0,0) the incoming and outgoing directions cancel out, so a normalized sum of them
    // would be NaN.
    TubeMesh::Build(mesh, std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, 0.1f);
    ASSERT_FALSE(mesh.vertices().empty());
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        // NaN or infinity in one coordinate makes the sum non-finite, so one check covers all
        // three.
        EXPECT_TRUE(std::isfinite(mesh.vertices()[i].x + mesh.vertices()[i].y + mesh.vertices()[i].z)) << i;
        EXPECT_NEAR(glm::length(mesh.normals()[i]), 1, 1e-4f) << i;
    }
    EXPECT_LE(mesh.bounds().max().x, 1.1f + 1e-5f);
}

TEST(TubeMesh, NoPointsGiveAnEmptyMesh) {
    Mesh mesh;
    // Filling the mesh first proves that the second Build clears it; an untouched mesh would be
    // empty anyway.
    TubeMesh::Build(mesh, std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}, 0.1f);
    ASSERT_FALSE(mesh.vertices().empty());
    TubeMesh::Build(mesh, std::vector<Vector3>{}, 0.1f);
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_TRUE(mesh.triangles().empty());
}

// A growing stroke rebuilt every frame, as the drawing does; a copy of the object keeps its own mesh.
TEST(TubeMesh, ComponentBuildsItsObjectsMeshAndCopiesOwnTheirs) {
    World world;
    GameObject* stroke = GameObject::Create("Body Part 0");
    auto* tube = stroke->AddComponent<TubeMesh>();
    tube->MarkDynamic();
    tube->SetRadius(0.15f);
    std::vector<Vector3> points{{0, 0, 0}};
    for (int frame = 1; frame <= 5; ++frame) {
        points.push_back({0.1f * frame, 0, 0});
        tube->SetPoints(points);
        world.Step(1.0f / 60);
        MeshPtr mesh = stroke->GetComponent<MeshFilter>()->sharedMesh;
        ASSERT_TRUE(mesh);
        EXPECT_FALSE(mesh->shared);
        // The stroke ends at 0.1 * frame and the cap adds the radius: frame 5 gives 0.5 + 0.15 =
        // 0.65.
        EXPECT_NEAR(mesh->bounds().max().x, 0.1f * frame + 0.15f, 1e-4f) << "frame " << frame;
    }
    const uint64_t version = tube->mesh()->version();
    world.Step(1.0f / 60);
    EXPECT_EQ(tube->mesh()->version(), version) << "nothing changed, nothing rebuilt";

    GameObject* copy = Instantiate(*stroke);
    auto* copyTube = copy->GetComponent<TubeMesh>();
    copyTube->SetPoints({{0, 0, 0}, {0, 3, 0}});
    // No step runs after SetPoints, so mesh() itself has to bring the mesh up to date. The height
    // is 3 plus the copied radius, 0.15.
    EXPECT_NEAR(copyTube->mesh()->bounds().max().y, 3.15f, 1e-4f);
    EXPECT_NEAR(tube->mesh()->bounds().max().y, 0.15f, 1e-4f) << "the original keeps its mesh";
    EXPECT_TRUE(tube->dynamic() && copyTube->dynamic());
}

// Mesh faces are one-sided for queries, so the winding must face out: rays from outside hit the tube on
// its near side, from every direction.
TEST(TubeMesh, MeshColliderOfATubeIsHitFromOutside) {
    World world;
    GameObject* stroke = GameObject::Create("Body Part 0");
    auto* tube = stroke->AddComponent<TubeMesh>();
    tube->SetPoints(Spiral(120));
    tube->SetRadius(0.2f);
    stroke->AddComponent<MeshCollider>()->SetSharedMesh(tube->mesh());
    world.Step(1.0f / 60);
    const Vector3 onTheLine = tube->points()[60];
    for (Vector3 direction : {vec3::right, vec3::left, vec3::forward, vec3::back, vec3::down, vec3::up}) {
        // The spiral stays within about 2.4 units of the axis and of the ground, so 20 units back
        // is outside it, and a length of 40 carries the ray well past the line.
        const Vector3 origin = onTheLine - direction * 20.0f;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, direction, hit, 40))
            << direction.x << direction.y << direction.z;
        EXPECT_LT(hit.distance, 20.0f) << "the near wall, before the line";
        EXPECT_LT(glm::dot(hit.normal, direction), 0) << "hit on a face turned towards the ray";
    }
}

}  // namespace
}  // namespace engine
