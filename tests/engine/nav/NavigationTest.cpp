/*
 * Exercises the navigation mesh and its agents through a live World: boxes are built into a mesh,
 * agents are placed on it, and steps of 1/60 s move them while positions, paths and log lines are
 * checked. The tests cover what is walkable, how agents steer, stop, warp and recover from being
 * moved by other means, when a mesh is reused or freed, and how huge floors are handled. Level,
 * Agent and Chaser supply the common scenery. Each World is declared before the objects that live
 * in it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kFrame60 = 1.0f / 60.0f;

// A floor 12 x 40 (top at y = 0) with low side walls and a 4 x 4 pillar in the middle, under one root.
GameObject* Level() {
    GameObject* root = GameObject::Create("Level");
    auto add = [&](const char* name, Vector3 position, Vector3 size) {
        GameObject* part = Box(name, position, size);
        // NavMesh::Build is handed the root alone, so each part has to hang under it to count as
        // level geometry.
        part->transform().SetParent(&root->transform());
        return part;
    };
    add("Floor", {0, -0.5f, 0}, {12, 1, 40});
    // The wall is 0.5 thick and centred at 6.25, so its inner face lies at x = 6, flush with the
    // floor's edge.
    add("WallLeft", {-6.25f, 0.5f, 0}, {0.5f, 1, 40});
    add("WallRight", {6.25f, 0.5f, 0}, {0.5f, 1, 40});
    add("Pillar", {0, 1, 0}, {4, 2, 4});
    return root;
}

// Moves the object before adding the component, so the agent comes into being at its starting
// place and not at the origin.
NavMeshAgent* Agent(Vector3 position, float speed = 3.5f) {
    GameObject* object = GameObject::Create("Agent");
    object->transform().SetPosition(position);
    auto* agent = object->AddComponent<NavMeshAgent>();
    agent->speed = speed;
    agent->radius = 0.4f;
    return agent;
}

// Tests the agent's centre against the bare footprint, without the agent radius, and ignores
// height.
bool InsidePillar(Vector3 p) { return std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f; }

// Follows the target every frame while standing on the mesh, as the enemies do.
struct Chaser : Behaviour {
    ENGINE_COMPONENT(Chaser)
    Transform* target = nullptr;
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        // The mesh check comes first because SetDestination off the mesh is refused and logged.
        if (target && agent->isOnNavMesh()) agent->SetDestination(target->position());
    }
};

}  // namespace

TEST(Navigation, BuildsAWalkableMeshFromFloorAndObstacles) {
    World world;
    Level();
    ASSERT_TRUE(NavMesh::Build(GameObject::Find("Level")));
    EXPECT_GT(NavMesh::polygonCount(), 0);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 10}, hit, 2));
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    // The pillar's footprint is cut out of the floor, with the agent radius around it.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
    // The pillar ends at z = 2. A reach of 0.15 from 2.2 gets to 2.35, still inside the margin,
    // while the next probe reaches from 2.4 to 3.0 and must find floor. Together they bound the
    // margin from both sides.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 2.2f}, hit, 0.15f));
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 2.7f}, hit, 0.3f));
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, hit, 2));
    // Walls keep the agent radius away: nothing walkable right at the side wall.
    ASSERT_TRUE(NavMesh::SamplePosition({5.9f, 0, 10}, hit, 1));
    // The wall face is at x = 6, so the nearest walkable point has to keep at least 0.4 from it.
    EXPECT_LT(hit.position.x, 5.6f);
}

TEST(Navigation, AgentReachesATargetMovingAroundAnObstacle) {
    World world;
    NavMesh::Build(Level());
    // The target starts at z = 4.5, so the pillar stands between it and the agent from the first
    // frame.
    NavMeshAgent* agent = Agent({0, 0, -8});
    ASSERT_TRUE(agent->isOnNavMesh());
    GameObject* target = GameObject::Create("Target");
    agent->gameObject().AddComponent<Chaser>()->target = &target->transform();
    float closest = 1e9f;
    int insidePillarFrames = 0;
    // 25 s at 0.25 rad/s is 6.25 rad, almost one full circle, so the chase leads along all four
    // sides of the pillar.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        float angle = frame * kFrame60 * 0.25f;  // the target circles the pillar at 4.5 m, about 1.1 m/s
        // Moved before the step, so the Chaser's Update steers for this frame's position.
        target->transform().SetPosition({4.5f * std::sin(angle), 0, 4.5f * std::cos(angle) + 0.0f});
        world.Step(kFrame60);
        Vector3 p = agent->transform().position();
        insidePillarFrames += InsidePillar(p);
        // The first second is left out, and the smallest distance after it is kept.
        if (frame > 60) closest = std::min(closest, glm::length(p - target->transform().position()));
    }
    EXPECT_LT(closest, 1.0f);
    EXPECT_EQ(insidePillarFrames, 0);
    EXPECT_NEAR(agent->transform().position().y, 0, 0.15f);
}

TEST(Navigation, AgentStopsResumesAndForgetsItsPath) {
    World world;
    NavMesh::Build(Level());
    NavMeshAgent* agent = Agent({3, 0, -15});
    // A straight run of 30 m at x = 3, past the pillar's side at x = 2.
    ASSERT_TRUE(agent->SetDestination({3, 0, 15}));
    world.Advance(1.0f, kFrame60);
    float moving = agent->transform().position().z;
    EXPECT_GT(moving, -14.0f);
    EXPECT_GT(agent->remainingDistance(), 20.0f);
    EXPECT_GT(glm::length(agent->velocity()), 2.0f);
    // Stopping takes hold at once and without braking: the position read next must still hold half
    // a second later. The path survives, so clearing the flag is enough to walk on.
    agent->SetIsStopped(true);
    float halted = agent->transform().position().z;
    world.Advance(0.5f, kFrame60);
    EXPECT_NEAR(agent->transform().position().z, halted, 1e-3f);
    EXPECT_EQ(agent->velocity(), vec3::zero);
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    world.Advance(1.0f, kFrame60);
    EXPECT_GT(agent->transform().position().z, halted + 1.0f);
    agent->SetIsStopped(true);
    // ResetPath also lifts the stop. The flag is set just before so that the check below can tell.
    agent->ResetPath();
    EXPECT_FALSE(agent->isStopped());
    EXPECT_FALSE(agent->hasPath());
    float rest = agent->transform().position().z;
    world.Advance(0.5f, kFrame60);
    EXPECT_NEAR(agent->transform().position().z, rest, 1e-3f);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // Arrives and stops within its stopping distance.
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination({3, 0, 15}));
    world.Advance(15.0f, kFrame60);
    float z = agent->transform().position().z;
    // The destination is z = 15 and the stopping distance 2, so the agent should rest near z = 13,
    // give or take 0.3.
    EXPECT_GT(z, 12.7f);
    EXPECT_LT(z, 13.3f);
}

// An agent set off facing away from its destination: it speeds up by at most its acceleration, never
// exceeds its speed, yaws by at most its angular speed, and brakes to rest on the destination.
TEST(Navigation, AgentMotionKeepsToItsSpeedAccelerationAndAngularSpeed) {
    // In the defaults case the numbers are not assigned to the agent; they serve only as the
    // limits a newly created agent must keep.
    struct Case {
        const char* name;
        bool defaults;  // leave the agent as created
        float speed, acceleration, angularSpeed;
    };
    const Case cases[] = {
        {"defaults", true, 3.5f, 8.0f, 120.0f},
        {"slow and sluggish", false, 2.0f, 2.0f, 45.0f},
        {"fast and nimble", false, 6.0f, 20.0f, 360.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        NavMesh::Build(Level());
        GameObject* object = GameObject::Create("Agent");
        object->transform().SetPosition({3, 0, -15});
        // Half a turn about the up axis faces the agent towards -z, while its destination lies
        // towards +z.
        object->transform().SetRotation(AngleAxis(180, vec3::up));
        auto* agent = object->AddComponent<NavMeshAgent>();
        if (!c.defaults) {
            agent->speed = c.speed;
            agent->acceleration = c.acceleration;
            agent->angularSpeed = c.angularSpeed;
        }
        ASSERT_TRUE(agent->SetDestination({3, 0, 5}));
        Vector3 last = object->transform().position();
        Quaternion lastRotation = object->transform().rotation();
        float lastSpeed = 0, topSpeed = 0, farthest = last.z;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            world.Step(kFrame60);
            Vector3 p = object->transform().position();
            // Speed is worked out from the distance the transform covered, so the limits apply to
            // the real motion and not to what the agent reports.
            float frameSpeed = glm::length(p - last) / kFrame60;
            EXPECT_LE(frameSpeed, c.speed * 1.02f + 0.01f) << "frame " << frame;
            // Only gains are limited; slowing down gives a negative difference and passes. At 8
            // m/s² a frame may add 8 / 60 = 0.133 m/s, or 0.15 with the tolerance.
            EXPECT_LE(frameSpeed - lastSpeed, c.acceleration * kFrame60 * 1.05f + 0.01f) << "frame " << frame;
            // Angles are in degrees: 120 per second allows 2 per frame, plus a hundredth for
            // rounding.
            EXPECT_LE(Angle(lastRotation, object->transform().rotation()), c.angularSpeed * kFrame60 + 0.01f)
                << "frame " << frame;
            topSpeed = std::max(topSpeed, frameSpeed);
            farthest = std::max(farthest, p.z);
            last = p;
            lastSpeed = frameSpeed;
            lastRotation = object->transform().rotation();
        }
        // Without this an agent that hardly moved would satisfy all the upper limits above.
        EXPECT_GT(topSpeed, c.speed * 0.95f);
        EXPECT_LT(farthest, 5.03f);  // no overshoot
        EXPECT_NEAR(last.z, 5, 0.1f);
        EXPECT_LT(Angle(object->transform().rotation(), kIdentity), 10.0f);  // at rest facing its way (+z)
    }
}

// A warp snaps to the mesh (lifted by the base offset), drops the path and leaves the agent standing there;
// walking on keeps the offset.
TEST(Navigation, WarpPlacesTheAgentOnTheNearestMeshPointWithoutAPath) {
    World world;
    NavMesh::Build(Level());
    NavMeshAgent* agent = Agent({3, 0, -10});
    ASSERT_TRUE(agent->SetDestination({3, 0, 10}));
    world.Advance(0.5f, kFrame60);
    // Set before the warp, which has to apply it: the mesh lies near y = 0 and the agent must end
    // up near y = 1.
    agent->baseOffset = 1;
    ASSERT_TRUE(agent->Warp({-3, 1, 8}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform().position().y, 1, 0.15f);
    // Time passes to show that the old destination at x = 3 no longer pulls the agent away.
    world.Advance(1.0f, kFrame60);
    EXPECT_NEAR(agent->transform().position().x, -3, 0.05f);
    EXPECT_NEAR(agent->transform().position().z, 8, 0.05f);
    ASSERT_TRUE(agent->SetDestination({-3, 0, 12}));
    world.Advance(3.0f, kFrame60);
    EXPECT_NEAR(agent->transform().position().z, 12, 0.1f);
    EXPECT_NEAR(agent->transform().position().y, 1, 0.15f);
    EXPECT_FALSE(agent->Warp({40, 0, 40}));  // nothing walkable near
    agent->SetEnabled(false);
    // The point itself is walkable, so this refusal comes from the agent being disabled.
    EXPECT_FALSE(agent->Warp({-3, 0, 5}));
}

TEST(Navigation, DisabledAgentNeverMovesItsTransformAndReenablesWithoutAPath) {
    World world;
    NavMesh::Build(Level());
    NavMeshAgent* agent = Agent({3, 0, -10});
    agent->SetDestination({3, 0, 10});
    world.Advance(0.5f, kFrame60);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Moved by hand while disabled; enabling must pick the agent up from here and not from where
    // it left the mesh.
    agent->transform().SetPosition({-3, 0, 5});
    world.Advance(1.0f, kFrame60);
    EXPECT_TRUE(Approximately(agent->transform().position(), Vector3(-3, 0, 5)));
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    // With its path gone the agent stays put instead of heading for the destination given before
    // it was disabled.
    world.Advance(1.0f, kFrame60);
    EXPECT_NEAR(agent->transform().position().x, -3, 0.05f);
    EXPECT_NEAR(agent->transform().position().z, 5, 0.05f);
}

TEST(Navigation, CallsOffTheMeshAreRefusedAndLogged) {
    World world;
    Log::Clear();
    // Created before there is a mesh. Its SetDestination must return false and log the reason.
    NavMeshAgent* noMesh = Agent({3, 0, 0});
    EXPECT_FALSE(noMesh->isOnNavMesh());
    EXPECT_FALSE(noMesh->SetDestination({1, 0, 1}));
    EXPECT_TRUE(Log::Contains("\"SetDestination\" can only be called on an active agent"));
    NavMesh::Build(Level());
    EXPECT_TRUE(noMesh->isOnNavMesh());  // placed as soon as a mesh is there
    // The floor ends at z = 20, so this agent is 80 m from anything walkable and stays unplaced
    // although a mesh exists.
    NavMeshAgent* far = Agent({0, 0, 100});
    EXPECT_FALSE(far->isOnNavMesh());
    far->SetIsStopped(true);
    EXPECT_TRUE(Log::Contains("\"isStopped\" can only be called"));
    // This agent is on the mesh by now, so the refusal is about the target alone.
    EXPECT_FALSE(noMesh->SetDestination({40, 0, 40}));  // nothing walkable near that target
}

// Enemies spawn in the air or are knocked away by an impulse: off the mesh they do not chase; once they
// stand on it again they do.
TEST(Navigation, BodiesOffTheMeshChaseOnlyOnceTheyStandOnItAgain) {
    World world;
    NavMesh::Build(Level());
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({4, 0, 12});
    NavMeshAgent* agent = Agent({-3, 4, -12});
    GameObject& enemy = agent->gameObject();
    auto* collider = enemy.AddComponent<BoxCollider>();
    collider->SetSize({0.6f, 1.0f, 0.6f});
    collider->SetCenter({0, 0.5f, 0});  // pivot at the feet
    Rigidbody* rb = enemy.AddComponent<Rigidbody>();
    // Keeps the box upright, so that physics cannot tip the agent over on landing or during the
    // knock-back.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    enemy.AddComponent<Chaser>()->target = &target->transform();
    EXPECT_FALSE(agent->isOnNavMesh());
    float x0 = enemy.transform().position().x, z0 = enemy.transform().position().z;
    int offFrames = 0;
    // The limit of 300 frames, 5 s, ends the loop even if the body never lands; the assertion
    // after it then fails.
    while (!agent->isOnNavMesh() && offFrames < 300) {
        world.Step(kFrame60);
        ++offFrames;
        // Asked again after the step, because the step that lands the body may already start the
        // chase and move it sideways.
        if (!agent->isOnNavMesh()) {
            EXPECT_NEAR(enemy.transform().position().x, x0, 1e-3f);
            EXPECT_NEAR(enemy.transform().position().z, z0, 1e-3f);
        }
    }
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_GT(offFrames, 30);  // it fell for a while first
    world.Advance(3.0f, kFrame60);
    EXPECT_GT(enemy.transform().position().z, z0 + 5);  // chasing
    // Knock-back: stop, forget the path, a strong impulse up and back.
    agent->SetIsStopped(true);
    agent->ResetPath();
    // Cancels the motion left from the chase, so the impulse alone decides the launch.
    rb->SetVelocity(vec3::zero);
    rb->AddForce({0, 6, -6}, ForceMode::Impulse);
    bool wentOff = false;
    for (int i = 0; i < 30; ++i) {
        world.Step(kFrame60);
        // Remembers any frame off the mesh, since the body may have landed again before the 30
        // frames are over.
        wentOff |= !agent->isOnNavMesh();
    }
    EXPECT_TRUE(wentOff);
    world.Advance(8.0f, kFrame60);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(glm::length(enemy.transform().position() - target->transform().position()), 1.5f);
}

// A body pushed along the floor stays on the mesh and carries on from where it was pushed.
TEST(Navigation, AgentPushedAlongTheFloorCarriesOnFromThere) {
    World world;
    NavMesh::Build(Level());
    NavMeshAgent* agent = Agent({-4, 0, -15}, 2.0f);
    agent->SetDestination({-4, 0, 15});
    world.Advance(1.0f, kFrame60);
    agent->transform().SetPosition({4, 0, -10});
    world.Advance(0.5f, kFrame60);
    // At 2 m/s the agent covers at most 1 m in half a second, so x > 3 shows it was not pulled
    // back to its old track at x = -4.
    EXPECT_GT(agent->transform().position().x, 3.0f);
    EXPECT_TRUE(agent->isOnNavMesh());
    // About 26 m remain in a straight line, some 13 s at 2 m/s, which leaves ample time for the
    // way round the pillar.
    world.Advance(25.0f, kFrame60);
    EXPECT_LT(glm::length(agent->transform().position() - Vector3(-4, 0, 15)), 0.5f);
}

TEST(Navigation, ALevelBuiltAgainReusesItsMeshUntilItsGeometryChanges) {
    World world;
    NavigationSystem& nav = world.GetSystem<NavigationSystem>();
    GameObject* level = Level();
    ASSERT_TRUE(NavMesh::Build(level));
    EXPECT_FALSE(nav.lastBuildReused());
    const int polygons = nav.polygonCount();
    NavMeshHit hit;
    // The pillar spans x from -2 to 2, and a reach of 0.3 from -1.5 gets only to -1.8.
    EXPECT_FALSE(NavMesh::SamplePosition({-1.5f, 0, 0}, hit, 0.3f)) << "under the pillar";

    ASSERT_TRUE(NavMesh::Build(level));
    EXPECT_TRUE(nav.lastBuildReused());
    EXPECT_EQ(nav.polygonCount(), polygons);
    NavMeshAgent* agent = Agent({-4, 0, -15});
    ASSERT_TRUE(agent->SetDestination({-4, 0, 15}));
    world.Advance(12.0f, kFrame60);
    EXPECT_LT(glm::length(agent->transform().position() - Vector3(-4, 0, 15)), 0.5f)
        << "walks the reused mesh";

    // The pillar now spans x from 0.5 to 4.5, which leaves x = -1.5 clear by 2 m. A mesh wrongly
    // reused would still have its hole there.
    GameObject::Find("Pillar")->transform().SetPosition({2.5f, 1, 0});
    ASSERT_TRUE(NavMesh::Build(level));
    EXPECT_FALSE(nav.lastBuildReused());
    EXPECT_TRUE(NavMesh::SamplePosition({-1.5f, 0, 0}, hit, 0.3f)) << "cut from where the pillar is now";
}

TEST(Navigation, SceneUnloadFreesTheMeshAndItsAgents) {
    World world;
    SceneManager& scenes = world.scenes();
    scenes.RegisterScene(0, "Level", [](Scene&) {
        GameObject* root = Level();
        // No test code calls NavMesh::Build here; the surface component is what gives the loaded
        // scene its mesh.
        root->AddComponent<NavMeshSurface>();
        Agent({3, 0, 0});
    });
    scenes.RegisterScene(1, "Empty", [](Scene&) {});
    EXPECT_TRUE(scenes.LoadSceneNow(0));
    NavigationSystem& nav = world.GetSystem<NavigationSystem>();
    EXPECT_TRUE(nav.HasMesh());
    ASSERT_EQ(nav.agentCount(), 1);
    // Belongs to the first load of the scene and is used only until that scene is replaced.
    auto* agent = GameObject::Find("Agent")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({3, 0, 10}));
    world.Advance(0.5f, kFrame60);
    // The effect of LoadScene is checked after a step, unlike that of LoadSceneNow above, which is
    // checked straight away.
    EXPECT_TRUE(scenes.LoadScene(1));
    world.Step(kFrame60);
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_EQ(nav.agentCount(), 0);
    EXPECT_TRUE(scenes.LoadScene(0));
    world.Step(kFrame60);
    EXPECT_TRUE(nav.HasMesh());
    // One agent and not two: nothing of the first load may still be registered.
    EXPECT_EQ(nav.agentCount(), 1);
}

namespace {
// Plays a crowd chasing a swaying target in a new World and folds every agent's position in every
// frame into one hash. Two runs match only if their positions agree throughout, not merely at the
// end, barring a hash collision.
uint64_t RunCrowd(int frames) {
    World world;
    NavMesh::Build(Level());
    GameObject* target = GameObject::Create("Target");
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        // Four rows of ten: x runs from -4.5 to 4.5, and the integer division i / 10 picks the
        // row, from z = -17 to -13.4. Speeds cycle through 3, 3.5 and 4.
        NavMeshAgent* agent = Agent({-4.5f + (i % 10), 0, -17.0f + (i / 10) * 1.2f}, 3 + (i % 3) * 0.5f);
        agent->gameObject().AddComponent<Chaser>()->target = &target->transform();
        agents.push_back(agent);
    }
    uint64_t hash = 1469598103934665603ull;
    for (int f = 0; f < frames; ++f) {
        float t = f * kFrame60;
        target->transform().SetPosition({3.5f * std::sin(t * 0.7f), 0, 10 * std::cos(t * 0.3f)});
        world.Step(kFrame60);
        for (NavMeshAgent* agent : agents) {
            Vector3 p = agent->transform().position();
            for (float v : {p.x, p.y, p.z}) {
                uint32_t bits;
                // Takes the float's exact bits, so even a difference in the last digit changes the
                // hash.
                std::memcpy(&bits, &v, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
    }
    return hash;
}
}  // namespace

TEST(Navigation, SameInputsGiveTheSameAgentPositionsRunAfterRun) {
    uint64_t first = RunCrowd(600);
    EXPECT_EQ(first, RunCrowd(600));
    // One frame fewer must give another hash, which shows that the hash does respond to the
    // positions.
    EXPECT_NE(first, RunCrowd(599));
}

// However large the level, the build's grid stays bounded: larger floors are cut with coarser cells, and
// floors too large even for those get no mesh, with one warning, instead of exhausting memory.
TEST(Navigation, HugeGeometryIsCutCoarserOrRefusedButNeverExhaustsMemory) {
    struct Case {
        const char* name;
        Vector3 floorSize;
        Vector3 farCorner;  // a second, small floor, to stretch the bounds
        bool built;
        const char* warning;  // nullptr: none
    };
    // 400 m in cells of 0.3906 m makes about 1024 a side, and 3000 m in cells of 0.7324 m about
    // 4096 along the strip. At 0.2 m the refused field would need 10000 a side. In the last case
    // the floor is ordinary and only the far box stretches the bounds.
    const Case cases[] = {
        {"a course", {12, 1, 100}, {0, -0.5f, 40}, true, nullptr},
        {"a field 400 m wide", {400, 1, 400}, {0, -0.5f, 0}, true, "cells of 0.3906 m instead of 0.2 m"},
        {"a strip 3000 m long", {12, 1, 3000}, {0, -0.5f, 0}, true, "cells of 0.7324 m instead of 0.2 m"},
        {"a field 2000 m wide", {2000, 1, 2000}, {0, -0.5f, 0}, false, "no mesh is built"},
        {"a floor 1e30 m away", {12, 1, 100}, {0, -0.5f, 1e30f}, false, "no mesh is built"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // Empties the log so that the counts below cover this case alone.
        Log::Clear();
        GameObject* root = GameObject::Create("Level");
        Box("Floor", {0, -0.5f, 0}, c.floorSize)->transform().SetParent(&root->transform());
        Box("Far", c.farCorner, {2, 1, 2})->transform().SetParent(&root->transform());
        EXPECT_EQ(NavMesh::Build(root), c.built);
        EXPECT_EQ(NavMesh::HasMesh(), c.built);
        if (c.warning) {
            // Exactly one match is wanted; on failure the last log line, if there is one, is
            // printed to show what was said instead.
            EXPECT_EQ(Log::Count(c.warning), 1u) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        } else {
            EXPECT_EQ(Log::Count("NavMesh:"), 0u);
        }
        NavMeshHit hit;
        // There is no pillar in this level, so the point is walkable whenever a mesh was built,
        // and without one sampling must return false.
        EXPECT_EQ(NavMesh::SamplePosition({1, 0, 1}, hit, 1.0f), c.built);
    }
}
