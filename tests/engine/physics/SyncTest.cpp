// The physics world keeps in step only what moved or changed since it last looked, before steps and
// queries alike; these check that nothing that changed is missed and nothing that did not is looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

PhysicsSystem& System() { return World::Current().GetSystem<PhysicsSystem>(); }

// Name of what a ray straight down from high above `x, z` hits first, or "".
std::string Below(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 50, z}, vec3::down, hit, 100)) return "";
    return hit.collider->gameObject().name;
}

}  // namespace

TEST(PhysicsSync, AQueryLooksOnlyAtWhatChangedSinceTheLastSync) {
    World world;
    std::vector<GameObject*> posts;
    for (int i = 0; i < 40; ++i)
        posts.push_back(Box("Post" + std::to_string(i), {3.0f * i, 0, 0}, {1, 1, 1}));
    GameObject* rack = GameObject::Create("Rack");
    for (int i = 0; i < 3; ++i)
        Box("Shelf" + std::to_string(i), {3.0f * i, 0, 20}, {1, 1, 1})
            ->transform()
            .SetParent(&rack->transform());
    GameObject* cart = Box("Cart", {0, 0, -20}, {1, 1, 1});
    Rigidbody* cartBody = Body(cart, true);
    world.Step(kFrame);
    EXPECT_EQ(Below(6, 0), "Post2");
    EXPECT_EQ(System().lastSyncCount(), 0);

    posts[7]->transform().SetPosition({0, 0, 10});
    EXPECT_EQ(Below(0, 10), "Post7");
    EXPECT_EQ(System().lastSyncCount(), 1);
    EXPECT_EQ(Below(21, 0), "");

    // Colliders under a moved object without one of its own move with it.
    rack->transform().SetPosition({0, 0, 5});
    EXPECT_EQ(Below(6, 25), "Shelf2");
    EXPECT_EQ(System().lastSyncCount(), 3);
    EXPECT_EQ(Below(6, 20), "");

    posts[1]->GetComponent<BoxCollider>()->SetSize({1, 1, 6});
    EXPECT_EQ(Below(3, 2.5f), "Post1");
    EXPECT_EQ(System().lastSyncCount(), 1);

    cartBody->MovePosition({0, 0, -30});
    EXPECT_EQ(Below(0, -30), "Cart");
    EXPECT_EQ(System().lastSyncCount(), 1);

    EXPECT_EQ(Below(6, 0), "Post2");
    EXPECT_EQ(System().lastSyncCount(), 0);
}

// Bounds the step took before it moved the bodies would miss the far side of a crate pushed in the step.
TEST(PhysicsSync, QueriesSeeBodiesWhereTheLastStepLeftThem) {
    World world;
    Box("Floor", {0, -0.5f, 0}, {40, 1, 10});
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate, false);
    GameObject* pusher = Box("Pusher", {-1.05f, 0.5f, 0}, {1, 1, 1});
    Rigidbody* push = Body(pusher, true);
    world.Advance(0.2f, kFrame);
    float before = crate->transform().position().x;
    for (int step = 1; step <= 5; ++step) {
        push->MovePosition({-1.05f + 0.3f * step, 0.5f, 0});
        world.Step(kFrame);
        float x = crate->transform().position().x;
        EXPECT_EQ(Below(x + 0.45f, 0), "Crate") << "step " << step;
    }
    EXPECT_GT(crate->transform().position().x, before + 1.0f);
}

// A body at rest is asleep and looked at by nobody; whatever a script does to it reaches the simulation.
TEST(PhysicsSync, ASleepingBodyWakesForWhatAScriptDoesToIt) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> act;
        float minimumHeight;  // where the crate is at least, a step later
    };
    const std::vector<Case> cases = {
        {"teleport",
         [](Rigidbody& rb) {
             rb.transform().SetPosition({0, 5, 0});
         },
         4.9f},
        {"force",
         [](Rigidbody& rb) {
             rb.AddForce({0, 400, 0}, ForceMode::VelocityChange);
         },
         1.0f},
        {"velocity",
         [](Rigidbody& rb) {
             rb.SetVelocity({0, 400, 0});
         },
         1.0f},
        {"move",
         [](Rigidbody& rb) {
             rb.MovePosition({0, 7, 0});
         },
         6.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
        Rigidbody* rb = Body(crate, false);
        for (int frame = 0; frame < 500 && !rb->IsSleeping(); ++frame) world.Step(kFrame);
        ASSERT_TRUE(rb->IsSleeping());
        c.act(*rb);
        world.Step(kFrame);
        EXPECT_FALSE(rb->IsSleeping());
        EXPECT_GT(crate->transform().position().y, c.minimumHeight);
    }
}

TEST(PhysicsSync, APartMovedOnASleepingBodyIsSeenAtOnceAndCollides) {
    World world;
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* cart = GameObject::Create("Cart");
    cart->transform().SetPosition({0, 0.5f, 0});
    Rigidbody* rb = Body(cart, false);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject* hull = Box("Hull", {0, 0.5f, 0}, {2, 1, 2});
    hull->transform().SetParent(&cart->transform());
    GameObject* mast = Box("Mast", {0, 1.5f, 0}, {0.2f, 1, 0.2f});
    mast->transform().SetParent(&cart->transform());
    for (int frame = 0; frame < 500 && !rb->IsSleeping(); ++frame) world.Step(kFrame);
    ASSERT_TRUE(rb->IsSleeping());
    EXPECT_EQ(Below(0, 0), "Mast");

    mast->transform().SetLocalPosition({5, 0.5f, 0});
    EXPECT_EQ(Below(5, 0), "Mast");
    EXPECT_EQ(Below(0, 0), "Hull");
    // A ball dropped on the mast's new place lands on its top (y 1.5) instead of falling to the floor.
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({5, 4, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    Body(ball, false);
    world.Advance(1.0f, kFrame);
    EXPECT_GT(ball->transform().position().y, 1.6f);
}
