/*
 * Exercises rigid bodies through the engine's public API: forces, explosions, one-sided meshes,
 * triggers, kinematic motion, constraints, teleports, structure changes, cloning and
 * repeatability. A test declares a World, builds objects, attaches bodies with the Body helper,
 * steps by kFrame (0.02 s) and compares poses or velocities with values worked out by hand. The
 * World has to come before the objects, which are created without being handed one. Table-driven
 * tests declare it inside the loop, so no case inherits bodies or contacts from the one before.
 * Forces and moves are requests that take effect in the following step, so the order of request,
 * step and read matters throughout.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Instantiate.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

TEST(Bodies, ForceModesChangeVelocityAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float mass;        // 0: the default
        float expectedVx;  // after one 0.02 s step, push of 10 along x
    };
    // Force and Impulse are divided by the mass, while Acceleration and VelocityChange ignore it;
    // Force and Acceleration are also scaled by the step time. With mass 2 a push of 10 gives 10 *
    // 0.02 / 2 = 0.1 as Force, 0.2 as Acceleration, 5 as Impulse and 10 as VelocityChange.
    const Case cases[] = {
        {ForceMode::Force, 2, 10 * 0.02f / 2}, {ForceMode::Acceleration, 2, 10 * 0.02f},
        {ForceMode::Impulse, 2, 10.0f / 2},    {ForceMode::VelocityChange, 2, 10.0f},
        {ForceMode::Impulse, 0, 10.0f},  // default mass 1
        {ForceMode::Force, 0, 10 * 0.02f},
    };
    for (const Case& c : cases) {
        World world;
        GameObject* ball = GameObject::Create("Ball");
        ball->AddComponent<SphereCollider>();
        Rigidbody* rb = Body(ball, false, false);
        // Mass 0 only marks the cases that skip SetMass, so that the body keeps its default; it is
        // never passed to the body.
        if (c.mass > 0) rb->SetMass(c.mass);
        world.Step(kFrame);
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(rb->velocity().x, 0.0f);  // reads show the last step
        world.Step(kFrame);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        // The new velocity already moves the ball within the step that applies the push.
        EXPECT_GT(ball->transform().position().x, 0.0f);
    }
}

// An explosion of 10 at the origin, as an impulse on bodies of mass 1: away from its centre, fading to
// nothing at its radius, lifted by the upwards modifier.
TEST(Bodies, ExplosionPushesAwayFadingWithDistance) {
    struct Case {
        const char* name;
        Vector3 at;
        float radius, upwards;
        Vector3 expected;  // velocity after the next step
    };
    // The modifier of 2 acts as if the blast came from (0, -2, 0): the direction to (2, 0, 0)
    // becomes (2, 2, 0), normalized to (0.707, 0.707, 0). The strength still fades with the
    // distance to the real centre, 10 * (1 - 2 / 4) = 5, so each component is about 3.54.
    const float lift = 5 * std::sqrt(0.5f);
    const Case cases[] = {
        {"halfway out", {2, 0, 0}, 4, 0, {5, 0, 0}},  {"at the edge", {0, 0, -4}, 4, 0, {0, 0, 0}},
        {"outside", {5, 0, 0}, 4, 0, {0, 0, 0}},      {"no radius: full push", {0, 3, 0}, 0, 0, {0, 10, 0}},
        {"lifted", {2, 0, 0}, 4, 2, {lift, lift, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition(c.at);
        // The expected values measure distance to the middle of the ball, not to its surface: at x
        // = 2 the nearest surface point is 1.8 away and would give 5.5 instead of 5.
        ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
        Rigidbody* rb = Body(ball, false, false);
        rb->AddExplosionForce(10, vec3::zero, c.radius, c.upwards, ForceMode::Impulse);
        world.Step(kFrame);
        EXPECT_TRUE(Approximately(rb->velocity(), c.expected))
            << rb->velocity().x << " " << rb->velocity().y << " " << rb->velocity().z;
    }
}

// A ball dropped onto a mesh floor rests on its front and falls through its back, whether the floor is
// static or a kinematic platform.
TEST(Bodies, MeshFacesBlockOnlyFromTheFront) {
    struct Case {
        const char* name;
        bool facesUp;
        bool kinematic;
        bool blocks;
    };
    const Case cases[] = {
        {"front up", true, false, true},
        {"front down", false, false, false},
        {"kinematic, front up", true, true, true},
        {"kinematic, front down", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto mesh = std::make_shared<Mesh>();
        // For the order (0, 1, 2) the edges are (0, 0, 6) and (6, 0, 6), whose cross product is
        // (0, 36, 0); swapping the last two indices negates it.
        mesh->SetVertices({{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}});
        // cross(v1 - v0, v2 - v0) is the front: up for (0, 1, 2).
        mesh->SetTriangles(c.facesUp ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3}
                                     : std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
        mesh->RecalculateBounds();
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        // Without a body the floor's collider is static, so the helper is called only for the
        // platform cases.
        if (c.kinematic) Body(floor, true);
        GameObject* ball = GameObject::Create("Ball");
        // The two triangles share the diagonal x = z; this point lies just beside it, so the
        // ball's centre comes down on a face and not on the shared edge.
        ball->transform().SetPosition({0.3f, 1, 0.2f});
        ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
        Body(ball, false);
        // Free fall covers about 11 m in 1.5 s, so a ball that passes through ends far below the
        // limit of -1, while a blocked one has time to settle with its centre one radius above the
        // floor.
        world.Advance(1.5f, kFrame);
        if (c.blocks)
            EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f);
        else
            EXPECT_LT(ball->transform().position().y, -1.0f);
    }
}

// A ball falls through a slab when either of them is a trigger.
TEST(Bodies, TriggersDoNotBlock) {
    struct Case {
        const char* name;
        bool slabTrigger, ballTrigger;
    };
    const Case cases[] = {{"trigger slab", true, false}, {"trigger ball", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Box("Slab", {0, -0.5f, 0}, {10, 1, 10})->GetComponent<BoxCollider>()->SetIsTrigger(c.slabTrigger);
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition({0, 1, 0});
        ball->AddComponent<SphereCollider>()->SetIsTrigger(c.ballTrigger);
        Body(ball, false);
        world.Advance(1.5f, kFrame);
        // The slab's underside is at y = -1, so a ball resting on the slab or stuck inside it
        // would fail here.
        EXPECT_LT(ball->transform().position().y, -2.0f);
    }
}

TEST(Bodies, GravityFlagAndKinematicFlag) {
    World world;
    GameObject* falling = Box("Falling", {0, 10, 0}, {1, 1, 1});
    GameObject* floating = Box("Floating", {5, 10, 0}, {1, 1, 1});
    GameObject* held = Box("Held", {10, 10, 0}, {1, 1, 1});
    Body(falling, false);
    Body(floating, false, false);
    Rigidbody* heldBody = Body(held, true);
    // A kinematic body must ignore both the impulse and the velocity, and must not save them up
    // for when it turns dynamic.
    heldBody->AddForce({0, 100, 0}, ForceMode::Impulse);
    heldBody->SetVelocity({5, 0, 0});
    world.Advance(1.0f, kFrame);
    // Stepping at 0.02 s differs from the exact parabola by about 9.81 * 1 * 0.02 / 2 = 0.1 m,
    // which the tolerance covers.
    EXPECT_NEAR(falling->transform().position().y, 10 - 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(floating->transform().position().y, 10, 1e-4f);
    EXPECT_TRUE(Approximately(held->transform().position(), Vector3(10, 10, 0)));
    // Turning a kinematic body dynamic lets it fall from where it is.
    heldBody->SetIsKinematic(false);
    world.Advance(0.5f, kFrame);
    // Half a second of fall is about 1.2 m, from 10 to roughly 8.8. A stored upward impulse of 100
    // would have carried the box up instead.
    EXPECT_LT(held->transform().position().y, 9.0f);
}

TEST(Bodies, KinematicMovePositionSweepsAndPushesDynamicBodies) {
    World world;
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 2});
    Rigidbody* pusherBody = Body(pusher, true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate, false);
    world.Advance(0.2f, kFrame);
    for (int i = 0; i < 100; ++i) {  // 3 m/s along +x for 2 s
        // The target is built from the pose the previous step reached, so every call needs its own
        // step: 100 moves of 0.06 m take the pusher from -2 to 4.
        pusherBody->MovePosition(pusher->transform().position() + Vector3(3 * kFrame, 0, 0));
        world.Step(kFrame);
    }
    EXPECT_NEAR(pusher->transform().position().x, 4.0f, 1e-3f);
    // The pusher's leading face ends at 4.5, which puts the centre of a crate of half-width 0.5
    // near 5; the lower limit leaves room for some overlap.
    EXPECT_GT(crate->transform().position().x, 4.4f);
}

// A crate resting on a platform that slides 2 m along +x: MovePosition gives the platform a velocity that
// drags the crate by friction; setting the platform's position places it, leaving the crate behind.
TEST(Bodies, KinematicPlatformDragsWhatRestsOnItOnlyWhenMovedByMovePosition) {
    for (bool byMovePosition : {true, false}) {
        World world;
        GameObject* platform = Box("Platform", {0, -0.25f, 0}, {8, 0.5f, 4});
        Rigidbody* platformBody = Body(platform, true);
        GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
        Body(crate, false);
        world.Advance(0.5f, kFrame);
        for (int i = 0; i < 100; ++i) {  // 1 m/s for 2 s
            Vector3 next = platform->transform().position() + Vector3(1 * kFrame, 0, 0);
            if (byMovePosition) {
                platformBody->MovePosition(next);
            } else {
                // The platform is 8 m long, so even after sliding 2 m it still lies under a crate
                // left at x = 0, which therefore does not fall off.
                platform->transform().SetPosition(next);
            }
            world.Step(kFrame);
        }
        // Both ways must bring the platform to the same place, so that the crate's position is the
        // only difference between them.
        ASSERT_NEAR(platform->transform().position().x, 2.0f, 1e-3f);
        if (byMovePosition) {
            // The limit is below 2 because the crate may slip until friction has brought it up to
            // the platform's speed.
            EXPECT_GT(crate->transform().position().x, 1.5f);
        } else {
            EXPECT_LT(std::abs(crate->transform().position().x), 0.1f);
        }
    }
}

TEST(Bodies, RotationConstraintsKeepABodyUpright) {
    World world;
    Box("Ramp", {0, 0, 0}, {4, 0.2f, 4})->transform().SetRotation(Euler(0, 0, 30));
    GameObject* free = Box("Free", {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* upright = Box("Upright", {0, 1.5f, 0.9f}, {0.5f, 0.5f, 0.5f});
    Body(free, false);
    // Only rotation is frozen, so this box still falls and slides on the 30 degree slope, while
    // the free one has to tip to lie flat on it.
    Body(upright, false)->SetConstraints(RigidbodyConstraints::FreezeRotation);
    world.Advance(1.0f, kFrame);
    EXPECT_GT(Angle(free->transform().rotation(), kIdentity), 5.0f);
    EXPECT_LT(Angle(upright->transform().rotation(), kIdentity), 0.01f);
}

TEST(Bodies, SettingTheTransformOfADynamicBodyTeleportsIt) {
    World world;
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = Body(ball, false, false);
    rb->SetVelocity({1, 0, 0});
    world.Advance(0.2f, kFrame);
    ball->transform().SetPosition({0, 20, 0});
    world.Step(kFrame);
    EXPECT_NEAR(ball->transform().position().y, 20, 1e-4f);
    // A teleport changes the pose alone; the body keeps the velocity it had.
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

// Structure changes during play keep the world consistent: nothing dangles, nothing stays behind.
TEST(Bodies, ReparentingAddingAndRemovingPartsKeepsTheWorldConsistent) {
    World world;
    PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* root = Box("Root", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(root, false);
    GameObject* arm = Box("Arm", {3, 3, 0}, {0.4f, 0.4f, 0.4f});
    world.Advance(0.1f, kFrame);
    EXPECT_EQ(physics.colliderCount(), 3);
    arm->transform().SetParent(&root->transform());  // joins the body as a compound part
    world.Advance(2.0f, kFrame);
    // The arm has no body of its own, so a constant distance while the root falls shows that the
    // root's body carries it.
    EXPECT_NEAR(glm::length(arm->transform().position() - root->transform().position()), 3.0f, 0.01f);
    EXPECT_LT(root->transform().position().y, 1.0f);
    arm->transform().SetParent(nullptr);  // left behind as a static collider
    Vector3 armRest = arm->transform().position();
    // VelocityChange throws the root up at 8 m/s whatever its mass, so an arm still attached to it
    // would visibly leave its place.
    rb->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    world.Advance(0.3f, kFrame);
    EXPECT_TRUE(Approximately(arm->transform().position(), armRest));
    // Destroys just the Rigidbody component; the object and its collider stay. The root is then
    // still rising at about 5 m/s, so the exact comparison below would catch any leftover motion
    // or gravity.
    Destroy(rb);
    world.Advance(0.3f, kFrame);
    EXPECT_EQ(physics.bodyCount(), 0);
    float frozen = root->transform().position().y;
    world.Advance(0.3f, kFrame);
    EXPECT_EQ(root->transform().position().y, frozen);  // a static collider now
    Destroy(root);
    Destroy(arm);
    world.Step(kFrame);
    // Only the floor's collider remains.
    EXPECT_EQ(physics.colliderCount(), 1);
}

TEST(Bodies, InstantiatedBodiesSimulateOnTheirOwn) {
    World world;
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* original = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Body(original, false)->SetVelocity({0, 0, 2});
    world.Step(kFrame);
    GameObject* copy = Instantiate(*original, Vector3(5, 2, 0), kIdentity);
    // The copy's body is counted at once, before any further step.
    EXPECT_EQ(world.GetSystem<PhysicsSystem>().bodyCount(), 2);
    world.Advance(1.0f, kFrame);
    EXPECT_NEAR(copy->transform().position().x, 5, 0.05f);
    // Falling 1.5 m takes about 0.55 s, in which 2 m/s along z covers about 1.1 m before friction
    // with the floor slows the copy.
    EXPECT_GT(copy->transform().position().z, 0.5f);  // the copy kept the velocity
    EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(original->transform().position().y, 0.5f, 0.05f);
}

namespace {
// Hash of every body's pose after a busy scene: a pile of crates, a sweeping kinematic bar, impulses.
uint64_t RunPile(int frames) {
    World world;
    Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
    std::vector<GameObject*> crates;
    for (int i = 0; i < 60; ++i) {
        // Integer division stacks the crates in 12 layers of five. Crate 7 gets x = 2 * 0.9 - 2 =
        // -0.2, y = 0.6 + 1.05 = 1.65 and z = 0.3. The gaps between layers make the pile drop and
        // collide.
        GameObject* crate =
            Box("Crate", {(i % 5) * 0.9f - 2, 0.6f + (i / 5) * 1.05f, (i % 3) * 0.3f}, {0.8f, 0.8f, 0.8f});
        Body(crate, false);
        crates.push_back(crate);
    }
    GameObject* bar = Box("Bar", {-8, 0.5f, 0}, {0.5f, 1, 6});
    Rigidbody* barBody = Body(bar, true);
    uint64_t hash = 1469598103934665603ull;
    for (int f = 0; f < frames; ++f) {
        // In 300 frames this fires at 10, 60, 110, 160, 210 and 260, hitting crates 10, 0, 50, 40,
        // 30 and 20.
        if (f % 50 == 10)
            crates[f % crates.size()]->GetComponent<Rigidbody>()->AddForce({2, 5, 1}, ForceMode::Impulse);
        barBody->MovePosition(bar->transform().position() + Vector3(0.08f, 0, 0));
        world.Step(kFrame);
        // Poses are mixed in after every step, not just at the end, so two runs that part for a
        // while and meet again still differ.
        for (GameObject* crate : crates) {
            Vector3 p = crate->transform().position();
            Quaternion q = crate->transform().rotation();
            float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
            for (float v : values) {
                uint32_t bits;
                // Hashing the raw bits demands exact equality: a difference in the last bit of one
                // float counts, and so does 0.0 against -0.0.
                std::memcpy(&bits, &v, sizeof bits);
                // Multiplying after each xor makes the result depend on the order of the values;
                // unsigned overflow simply wraps.
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
    }
    return hash;
}
}  // namespace

// Both runs share one process and the first World is gone before the second is built, so state
// that outlives a World, or an order that follows memory addresses, could show up as a different
// hash.
TEST(Bodies, SameInputsGiveTheSamePosesRunAfterRun) {
    uint64_t first = RunPile(300);
    EXPECT_EQ(first, RunPile(300));
    EXPECT_NE(first, RunPile(299));  // the hash does see the motion
}
