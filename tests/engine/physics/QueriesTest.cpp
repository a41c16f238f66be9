/*
 * Checks the engine's spatial queries (rays, sphere casts, overlaps) together with layer names,
 * collider bounds and the way colliders take their shape from a mesh, an axis or a scale. A test
 * that needs a scene declares its World first, because the objects built afterwards and the static
 * Physics calls are given no world argument. It then places shapes at known coordinates and
 * compares the hits with distances that follow from that geometry. Many queries run with no
 * simulation step before them, relying on the query itself to pick up pending changes;
 * RaycastLastStep is the exception and has its own test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// An open tube along +z (length 2, radius 0.3) whose faces look outwards, like a drawn stroke.
MeshPtr TubeMesh() {
    auto mesh = std::make_shared<Mesh>();
    const int sides = 16;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < sides; ++i) {
            float a = 2.0f * 3.14159265f * i / sides;
            vertices.push_back({0.3f * std::cos(a), 0.3f * std::sin(a), 2.0f * ring});
        }
    // Each side of the tube is a quad between ring 0 (indices 0 to 15, z = 0) and ring 1 (16 to
    // 31, z = 2), split into two triangles. The modulo closes the seam: at i = 15, a = 15, b = 0,
    // c = 31 and d = 16, so the last quad joins the first.
    for (int i = 0; i < sides; ++i) {
        uint32_t a = i, b = (i + 1) % sides, c = a + sides, d = b + sides;
        // Front faces outwards: the engine's face normal cross(v1 - v0, v2 - v0) points away from the axis.
        triangles.insert(triangles.end(), {a, b, c, b, d, c});
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    // Guards the winding: with reversed triangles this normal would point to -x, and the casts
    // from inside would meet front faces. It is an EXPECT because the ASSERT macros return without
    // a value and cannot be used in a function that returns one.
    EXPECT_GT(mesh->normals()[0].x, 0.9f);  // vertex 0 sits at +x
    return mesh;
}

// The collider is handed no mesh directly, so the filter gets its mesh before the collider is
// added.
GameObject* Tube(bool convex) {
    GameObject* tube = GameObject::Create("Tube");
    tube->AddComponent<MeshFilter>()->sharedMesh = TubeMesh();
    tube->AddComponent<MeshCollider>()->SetConvex(convex);
    return tube;
}

// Sorting frees the comparisons from the order of the hits. Duplicates stay in, so a collider
// reported twice would fail the test.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.collider->gameObject().name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Queries, RaycastAllThroughTwoEnemiesReturnsBothAndHonoursTheMask) {
    World world;
    const int enemy = NamedLayer(20, "Foe");
    const int destroyable = NamedLayer(22, "Debris");
    Box("Near", {0, 0, 3}, {1, 2, 1}, enemy);
    Box("Far", {0, 0, 6}, {1, 2, 1}, enemy);
    Box("Wall", {0, 0, 9}, {4, 4, 1});
    Box("Crate", {0, 0, 12}, {1, 1, 1}, destroyable);
    Box("Beyond", {0, 0, 40}, {1, 1, 1}, enemy);
    // The mask is looked up by name, so both layers must have been named before this call; an
    // unknown name would add no bit.
    const uint32_t mask = Layers::GetMask({"Foe", "Debris"});
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, vec3::forward, 30, mask);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Crate", "Far", "Near"}));
    for (const auto& hit : hits) {
        // The boxes hit here are 1 deep, so the front face lies half a unit before the centre: 2.5
        // for Near, 5.5 for Far. As the ray starts at z = 0, the distance and the z of the hit
        // point are the same number. Beyond starts at 39.5, outside the range of 30.
        float expected = hit.collider->transform().position().z - 0.5f;
        EXPECT_NEAR(hit.distance, expected, 1e-3f);
        EXPECT_NEAR(hit.point.z, expected, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, nearest, 30));
    EXPECT_EQ(nearest.collider->gameObject().name, "Near");
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, vec3::forward, 30)),
              (std::vector<std::string>{"Crate", "Far", "Near", "Wall"}));
}

TEST(Layers, NamesAreTheEnginesOwnPlusThoseTheGameGives) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::kIgnoreRaycast);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::NameToLayer("Nobody Named Me"), -1);
    // An index without a name and an index past the last layer both give an empty string.
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::LayerToName(32), "");

    EXPECT_TRUE(Layers::SetLayerName(30, "Ghost"));
    EXPECT_EQ(Layers::NameToLayer("Ghost"), 30);
    // The unknown name is skipped and does not spoil the mask, leaving bits 30 and 5.
    EXPECT_EQ(Layers::GetMask({"Ghost", "UI", "Nobody Named Me"}), (1u << 30) | (1u << 5));
    // A renamed layer answers to its new name only.
    EXPECT_TRUE(Layers::SetLayerName(30, "Spirit"));
    EXPECT_EQ(Layers::NameToLayer("Ghost"), -1);
    EXPECT_EQ(Layers::LayerToName(30), "Spirit");
    // Indices outside the range and an empty name are refused, and a refused call leaves the
    // existing name in place, as the last check shows.
    EXPECT_FALSE(Layers::SetLayerName(32, "Beyond"));
    EXPECT_FALSE(Layers::SetLayerName(-1, "Before"));
    EXPECT_FALSE(Layers::SetLayerName(30, ""));
    EXPECT_EQ(Layers::LayerToName(30), "Spirit");
}

TEST(Queries, RaysMissCollidersContainingTheirOriginAndSeeTriggersByChoice) {
    World world;
    Box("Around", {0, 0, 0}, {2, 2, 2});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 0, 5});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* zone = Box("Zone", {0, 0, 8}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Hidden", {0, 0, 11}, {1, 1, 1}, Layers::kIgnoreRaycast);
    // Around is missing from all three lists because the ray starts inside it. Without further
    // arguments triggers count as hits, while the Ignore Raycast layer is left out until the mask
    // asks for it.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, vec3::forward, 20)),
              (std::vector<std::string>{"Ball", "Zone"}));
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, vec3::forward, 20, Physics::kDefaultRaycastLayers,
                                        QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, vec3::forward, 20, Physics::kAllLayers)),
              (std::vector<std::string>{"Ball", "Hidden", "Zone"}));
    // The ray ends at z = 7, short of Zone's front face at 7.5, so the ball is the one collider
    // that could have been reported.
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, vec3::forward, 2));  // from the ball's centre
    // The ball's surface is 4.5 away; the two lengths bracket it to show that the maximum distance
    // is respected.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, 4.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, vec3::forward, 4.4f));
}

// The rigging probe: a small sphere cast against a stroke's mesh collider.
TEST(Queries, SphereCastHitsATubeFromJustInFrontButNotFromInside) {
    struct Case {
        const char* name;
        bool convex;
        Vector3 start;
        Vector3 direction;
        bool hits;
    };
    // Every cast runs 0.5 m; those from inside cross the wall (radius 0.3) on their way out.
    const Case cases[] = {
        {"in front, concave", false, {0, 0.8f, 1}, vec3::down, true},
        {"in front, convex", true, {0, 0.8f, 1}, vec3::down, true},
        {"inside going up, concave", false, {0, 0.1f, 1}, vec3::up, false},
        {"inside going down, concave", false, {0, -0.1f, 1}, vec3::down, false},
        {"inside, convex", true, {0, 0.1f, 1}, vec3::up, false},
        {"beside, concave", false, {0.5f, 0.8f, 1}, vec3::down, false},
    };
    for (const Case& c : cases) {
        World world;
        GameObject* tube = Tube(c.convex);
        world.Step(kFrame);
        RaycastHit hit;
        // From y = 0.8 the sphere's centre travels 0.475 before it touches the top at 0.3, just
        // within the cast of 0.5. Vertex 4 of the ring lies exactly at the top, so the 16-sided
        // outline has its full radius there. In the "beside" case the gap to the wall is 0.2, far
        // more than the sphere's radius of 0.025.
        bool found = Physics::SphereCast(c.start, 0.025f, c.direction, hit, 0.5f);
        EXPECT_EQ(found, c.hits) << c.name;
        // The hit is examined just when one was both found and expected, so a wrong miss or a
        // wrong hit gives one failure and not several misleading ones.
        if (found && c.hits) {
            EXPECT_EQ(hit.collider, tube->GetComponent<MeshCollider>()) << c.name;
            EXPECT_NEAR(hit.point.y, 0.3f, 0.02f) << c.name;
            EXPECT_NEAR(hit.distance, 0.8f - 0.3f - 0.025f, 0.02f) << c.name;
        }
    }
}

TEST(Queries, SphereCastSkipsStartOverlapsThatTheAllHitsFormReportsAtZero) {
    World world;
    Box("Start", {0, 0, 0}, {1, 1, 1});
    Box("Ahead", {0, 0, 4}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0.2f}, 0.5f, vec3::forward, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name, "Ahead");
    // Ahead's front face is at 3.5, so the centre of the sphere stops at 3.0, having travelled 2.8
    // from its start at 0.2.
    EXPECT_NEAR(hit.distance, 4 - 0.5f - 0.5f - 0.2f, 0.02f);
    auto all = Physics::SphereCastAll({0, 0, 0.2f}, 0.5f, vec3::forward, 10);
    ASSERT_EQ(Names(all), (std::vector<std::string>{"Ahead", "Start"}));
    for (const auto& h : all) {
        if (h.collider->gameObject().name == "Start") {
            // Compared exactly: a collider overlapped at the start is reported with a distance of
            // zero, not with a computed value close to it.
            EXPECT_EQ(h.distance, 0.0f);
        }
    }
}

// The nearest-hit forms pick what the all-hits forms list first among the nearest: of two colliders equally
// near, the one enabled first, whichever order the simulation reports them in.
TEST(Queries, NearestHitOfEquallyNearCollidersIsTheEarliestEnabled) {
    for (bool sphere : {false, true}) {
        // Each twin takes a turn at being created first, so neither the name nor a fixed
        // preference of the simulation can pass both rounds.
        for (const char* first : {"Left Twin", "Right Twin"}) {
            World world;
            const std::string second = std::string(first) == "Left Twin" ? "Right Twin" : "Left Twin";
            Box(first, {0, 0, 5}, {1, 1, 1});
            Box(second, {0, 0, 5}, {1, 1, 1});
            Box("Behind", {0, 0, 8}, {1, 1, 1});
            RaycastHit hit;
            const bool found = sphere ? Physics::SphereCast({0, 0, 0}, 0.2f, vec3::forward, hit, 20)
                                      : Physics::Raycast({0, 0, 0}, vec3::forward, hit, 20);
            ASSERT_TRUE(found) << (sphere ? "sphere " : "ray ") << first;
            EXPECT_EQ(hit.collider->gameObject().name, first) << (sphere ? "sphere" : "ray");
            // The shared front face is at 4.5; the sphere touches it 0.2 earlier, by its radius.
            EXPECT_NEAR(hit.distance, sphere ? 4.3f : 4.5f, 0.02f);
        }
    }
}

TEST(Queries, OverlapSphereFindsTouchingCollidersOnTheMask) {
    World world;
    const int enemy = NamedLayer(20, "Foe");
    Box("A", {1, 0, 0}, {1, 1, 1}, enemy);
    Box("B", {-1.4f, 0, 0}, {1, 1, 1}, enemy);
    Box("C", {3, 0, 0}, {1, 1, 1}, enemy);
    Box("D", {0, 1, 0}, {1, 1, 1});
    std::vector<std::string> names;
    // A reaches to within 0.5 of the origin and B to within 0.9, so both touch the unit sphere; C
    // starts at 2.5. D touches too but is on another layer, which is why the unmasked count below
    // is 3. The names are not sorted here, so the test also expects A before B.
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 1.0f, 1u << enemy))
        names.push_back(c->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 3u);
    EXPECT_FALSE(Physics::CheckSphere({0, -5, 0}, 1.0f));
    // The query box lies wholly inside C and touches none of its faces, so this shows that
    // colliders count as solid volumes.
    EXPECT_EQ(Physics::OverlapBox({3, 0, 0}, {0.1f, 0.1f, 0.1f}).size(), 1u);
}

TEST(Queries, QueriesSeeObjectsMovedAndCollidersAddedThisFrame) {
    World world;
    GameObject* target = Box("Target", {0, 0, 5}, {1, 1, 1});
    world.Step(kFrame);
    target->transform().SetPosition({0, 0, 50});
    // Target's front face is now at 49.5. A hit within 10 would mean that the query still used the
    // position from the last step.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, vec3::forward, 10));
    GameObject* late = GameObject::Create("Late");
    late->transform().SetPosition({0, 0, 7});
    late->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name, "Late");
    // Disabling must take effect without a step as well, otherwise Late would still be hit.
    late->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, vec3::forward, 10));
}

TEST(Queries, RaycastLastStepSeesTheWorldAsTheStepLeftItAndSyncsNothing) {
    World world;
    GameObject* target = Box("Target", {0, 0, 5}, {1, 1, 1});
    world.Step(kFrame);
    target->transform().SetPosition({0, 0, 50});
    RaycastHit hit;
    // The move to z = 50 is still pending, so the ray finds the old front face at 4.5.
    ASSERT_TRUE(Physics::RaycastLastStep({0, 0, 0}, vec3::forward, hit, 10)) << "where the step left it";
    EXPECT_EQ(hit.collider->gameObject().name, "Target");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    GameObject* late = Box("Late", {0, 0, 7}, {1, 1, 1});
    ASSERT_TRUE(Physics::RaycastLastStep({0, 0, 0}, vec3::forward, hit, 10));
    EXPECT_EQ(hit.collider->gameObject().name, "Target") << "a collider added since is not seen yet";
    // This has to come after the RaycastLastStep checks: an ordinary query applies the pending
    // move and adds Late, which would change what they see.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, hit, 10)) << "a query brings it up to date";
    EXPECT_EQ(hit.collider, late->GetComponent<BoxCollider>());
}

TEST(Queries, MeshColliderKeepsItsCookedShapeUntilRebuilt) {
    World world;
    GameObject* tube = Tube(false);
    auto* collider = tube->GetComponent<MeshCollider>();
    EXPECT_TRUE(Physics::Raycast({0, 2, 1}, vec3::down, 3));
    MeshPtr mesh = collider->sharedMesh();
    // The vertices are copied, shifted by 5 along x and written back to the mesh the collider
    // shares. The ray at x = 0 keeps hitting until Rebuild, after which the tube is found at x =
    // 5.
    std::vector<Vector3> moved = mesh->vertices();
    for (Vector3& v : moved) v.x += 5;
    mesh->SetVertices(moved);
    EXPECT_TRUE(Physics::Raycast({0, 2, 1}, vec3::down, 3));
    collider->Rebuild();
    EXPECT_FALSE(Physics::Raycast({0, 2, 1}, vec3::down, 3));
    EXPECT_TRUE(Physics::Raycast({5, 2, 1}, vec3::down, 3));
}

TEST(Queries, ColliderBoundsAreInWorldSpace) {
    World world;
    GameObject* object = Box("Box", {1, 2, 3}, {2, 1, 4});
    object->transform().SetLocalScale({2, 2, 2});
    object->transform().SetRotation(Euler(0, 90, 0));
    Bounds b = object->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.size().x, 8, 1e-3f);  // local z (4) turned onto x, doubled
    // A turn about y leaves the height alone, so y is just 1 doubled; z comes from the local x
    // size of 2, doubled.
    EXPECT_NEAR(b.size().y, 2, 1e-3f);
    EXPECT_NEAR(b.size().z, 4, 1e-3f);
}

TEST(Queries, BoxColliderAddedWithoutSizeFitsTheMesh) {
    World world;
    GameObject* object = GameObject::Create("Fitted");
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, 0, -2}, {1, 1, 2}, {1, 0, -2}});
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateBounds();
    // The filter needs its mesh, with bounds computed, before the box is added. The vertices span
    // -1 to 1, 0 to 1 and -2 to 2, which gives the size (2, 1, 4) and the centre (0, 0.5, 0).
    object->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* box = object->AddComponent<BoxCollider>();
    EXPECT_TRUE(Approximately(box->size(), Vector3(2, 1, 4)));
    EXPECT_TRUE(Approximately(box->center(), Vector3(0, 0.5f, 0)));
    box->SetSize(box->size() * 1.5f);
    EXPECT_TRUE(Approximately(box->size(), Vector3(3, 1.5f, 6)));
    GameObject* bare = GameObject::Create("Bare");
    // With no mesh to fit, the box falls back to a unit cube.
    EXPECT_TRUE(Approximately(bare->AddComponent<BoxCollider>()->size(), vec3::one));
}

// Capsules (radius 0.5, height 3) along each axis and under scale: their bounds, a ray from the side, a ray
// from inside, and where one standing as a body comes to rest on the floor.
TEST(Queries, CapsuleColliderFollowsItsAxisAndScale) {
    struct Case {
        const char* name;
        int direction;
        Vector3 scale;
        Vector3 extents;  // expected half size in the world
    };
    // Scale along the axis stretches the height, and the larger of the other two scales applies to
    // the radius: widened by 2 in x, the radius becomes 1 in both x and y. The height cannot drop
    // below the diameter: squashed to 0.2, 3 becomes 0.6, less than the diameter of 1, so a ball
    // of radius 0.5 remains.
    const Case cases[] = {
        {"upright", 1, {1, 1, 1}, {0.5f, 1.5f, 0.5f}},
        {"along x", 0, {1, 1, 1}, {1.5f, 0.5f, 0.5f}},
        {"along z, widened", 2, {2, 1, 1}, {1, 1, 1.5f}},
        {"squashed to a ball", 1, {1, 0.2f, 1}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        GameObject* object = GameObject::Create("Capsule");
        object->transform().SetPosition({0, 5, 0});
        object->transform().SetLocalScale(c.scale);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetHeight(3);
        capsule->SetDirection(c.direction);
        Bounds b = capsule->bounds();
        EXPECT_TRUE(Approximately(b.center, Vector3(0, 5, 0)));
        EXPECT_TRUE(Approximately(b.extents, c.extents))
            << b.extents.x << " " << b.extents.y << " " << b.extents.z;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({10, 5, 0}, vec3::left, hit));
        // The ray runs level with the centre, so it meets the surface at the half size along x:
        // 9.5 away when upright, 8.5 when lying along x. The floor's top is at y = 0, well below
        // it.
        EXPECT_NEAR(hit.distance, 10 - c.extents.x, 0.01f);
        EXPECT_EQ(hit.collider, capsule);
        EXPECT_FALSE(Physics::Raycast({0, 5, 0}, vec3::left));  // from inside
        // Without frozen rotation the upright capsule could tip over, and its resting height would
        // no longer be its half size along y. With the floor's top at y = 0, that half size is the
        // height of the centre.
        Body(object, false)->SetConstraints(RigidbodyConstraints::FreezeRotation);
        world.Advance(2.0f, kFrame);
        EXPECT_NEAR(object->transform().position().y, c.extents.y, 0.03f);
    }
    World world;
    GameObject* primitive = CreatePrimitive(PrimitiveType::Capsule);
    ASSERT_TRUE(primitive->GetComponent<CapsuleCollider>());
    // The primitive differs from the capsules above: its total height is 2, with a radius of 0.5.
    EXPECT_TRUE(Approximately(primitive->GetComponent<CapsuleCollider>()->bounds().size(), Vector3(1, 2, 1)));
}
