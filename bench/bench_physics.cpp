// A fight-sized world: 300 dynamic bodies and 200 agents chasing a moving target over the longest course,
// stepped by our layer and by raw Bullet + raw DetourCrowd in the same run; one 0.02 s step per frame.
// NearestRaycast and NearestSphereCast: the nearest-hit queries a defender's aim makes, over the same crates.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "bench/BenchLevel.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Shared by both halves of the comparison, so the engine and raw scenes start with equal numbers
// of crates and agents.
constexpr int kBodies = 300;
constexpr int kAgents = 200;
constexpr float kStep = 0.02f;

// The chased point sways across the course within 3 m of its middle and along it within 40 m. Both
// sides call this with the same frame numbers, so their agents follow the same path. At frame 100,
// t is 2 s, which gives x = 3 * sin(1.8) = 2.92 and z = 40 * sin(0.3) = 11.8.
engine::Vector3 TargetAt(int frame) {
    float t = frame * kStep;
    return {3.0f * std::sin(t * 0.9f), 0, 40.0f * std::sin(t * 0.15f)};
}

// Layers of 20 crates, 0.6 m apart in x and 0.8 m apart in height, spread over seven z rows. With
// 0.5 m crates no two overlap at the start. Crate 45 gets column 5, layer 2 and row 3, so (-3.0,
// 2.6, -5.0).
engine::Vector3 BodySpawn(int i) {
    return {-6.0f + (i % 20) * 0.6f, 1.0f + (i / 20) * 0.8f, -20.0f + (i % 7) * 5.0f};
}

// Asks for a new path target on every update because the target moves every frame. `target` is
// borrowed and must be set before the first world step, since Update reads it unchecked once the
// agent is on the mesh.
struct Chaser : engine::Behaviour {
    ENGINE_COMPONENT(Chaser)
    engine::Transform* target = nullptr;
    void Update() override {
        auto* agent = GetComponent<engine::NavMeshAgent>();
        if (agent->isOnNavMesh()) agent->SetDestination(target->position());
    }
};

struct EngineFight {
    engine::World world;
    // Borrowed pointers in creation order. Frame picks crates by index, so this order must match
    // RawPhysics::bodies for both sides to kick the same crates.
    std::vector<engine::Rigidbody*> bodies;
    engine::GameObject* target = nullptr;
    int frame = 0;

    // The navigation mesh is built from the course before any agent is added. Either count may be
    // 0: without bodies Frame skips the kicks, and without agents the target simply moves
    // unchased.
    EngineFight(int bodyCount, int agentCount) {
        engine::Log::SetEcho(false);
        engine::NavMesh::Build(bench::BuildCourse());
        target = engine::GameObject::Create("Target");
        for (int i = 0; i < bodyCount; ++i) {
            engine::GameObject* crate = engine::GameObject::Create("Crate");
            crate->transform().SetPosition(BodySpawn(i));
            crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
            bodies.push_back(crate->AddComponent<engine::Rigidbody>());
        }
        auto spawns = bench::SpawnPoints(agentCount);
        for (int i = 0; i < agentCount; ++i) {
            engine::GameObject* enemy = engine::GameObject::Create("Enemy");
            enemy->transform().SetPosition({spawns[i].first, 0, spawns[i].second});
            auto* agent = enemy->AddComponent<engine::NavMeshAgent>();
            agent->radius = 0.4f;
            enemy->AddComponent<Chaser>()->target = &target->transform();
        }
        // These 100 frames cover 2 s and include the kicks. They leave `frame` at 100, the number
        // at which the raw benchmarks also begin timing.
        for (int i = 0; i < 100; ++i) Frame();  // settle
    }

    // Ten crates get an upward kick each frame, in turn: with 300 crates, frame 31 kicks 310 to
    // 319 modulo 300, that is 10 to 19, and each crate is kicked every 30 frames. The empty check
    // also keeps the modulo from dividing by zero. `frame` goes up last, so target and kicks use
    // the same number.
    void Frame() {
        target->transform().SetPosition(TargetAt(frame));
        for (int k = 0; k < 10 && !bodies.empty(); ++k)
            bodies[(frame * 10 + k) % bodies.size()]->AddForce({0.3f, 2.0f, 0.2f},
                                                               engine::ForceMode::Impulse);
        world.Step(kStep);
        ++frame;
    }
};

// The same crates in plain Bullet. Member order matters: `world` keeps pointers to the four
// members above it, so they must be built before it and destroyed after it. The bodies and shapes
// declared below are destroyed before it, which is why the destructor has to detach them first.
struct RawPhysics {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet does not own its shapes, so they are held here, declared before the objects that
    // point to them in order to outlive them. There is one per course box, then a last one shared
    // by all crates.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> poses;

    explicit RawPhysics(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const bench::BoxSpec& b : bench::Course()) {
            // btBoxShape takes half extents while BoxSpec holds full sizes, hence the factor 0.5.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.sx, b.sy, b.sz) * 0.5f));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.x, b.y, b.z)));
            world.addCollisionObject(object.get());
            statics.push_back(std::move(object));
        }
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)));
        btVector3 inertia;
        // Computed once, as every crate has this shape and a mass of 1: 1/12 * (0.5² + 0.5²) =
        // 0.042 about each axis.
        shapes.back()->calculateLocalInertia(1, inertia);
        for (int i = 0; i < count; ++i) {
            engine::Vector3 p = BodySpawn(i);
            // With a null motion state Bullet takes the start pose from the construction info, and
            // Step reads poses from the bodies directly.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
        poses.resize(count);
    }
    // Bullet's world destructor walks the objects still registered, and by then the vectors would
    // have freed them.
    ~RawPhysics() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    void Step(int frame) {
        for (int k = 0; k < 10 && !bodies.empty(); ++k) {
            btRigidBody& body = *bodies[(frame * 10 + k) % bodies.size()];
            // An impulse alone does not wake a sleeping Bullet body, so without this the kick
            // would not move it.
            body.activate(true);
            body.applyCentralImpulse(btVector3(0.3f, 2.0f, 0.2f));
        }
        // Elapsed time equals the fixed step, so each call runs exactly one substep. Bullet's
        // default of 1/60 s would not divide 0.02 s evenly.
        world.stepSimulation(kStep, 1, kStep);
        // Copying the poses out is part of the step, so reading results back counts in the raw
        // time.
        for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
    }
};

void BM_Fight_engine(benchmark::State& state) {
    EngineFight fight(kBodies, kAgents);
    for (auto _ : state) fight.Frame();
}

void BM_Fight_raw(benchmark::State& state) {
    RawPhysics physics(kBodies);
    dtNavMesh* mesh = bench::BuildRawNavMesh();
    {
        // The inner block destroys the crowd before the mesh it was given is freed. Crowd and
        // bodies are stepped side by side, and the crowd receives only the target's position.
        bench::RawCrowd crowd(mesh, kAgents);
        int frame = 0;
        auto step = [&] {
            engine::Vector3 t = TargetAt(frame);
            physics.Step(frame);
            crowd.Step(&t.x, kStep);
            ++frame;
        };
        for (int i = 0; i < 100; ++i) step();
        for (auto _ : state) step();
    }
    dtFreeNavMesh(mesh);
}

void BM_Bodies_engine(benchmark::State& state) {
    // No agents here, though the navigation mesh is still built during the untimed setup.
    EngineFight fight(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) fight.Frame();
}

void BM_Bodies_raw(benchmark::State& state) {
    RawPhysics physics(static_cast<int>(state.range(0)));
    int frame = 0;
    for (int i = 0; i < 100; ++i) physics.Step(frame++);
    for (auto _ : state) physics.Step(frame++);
}

// Ten queries per iteration, from above the course looking down and ahead, over the settled crates.
template <class Query>
void MeasureNearestQueries(benchmark::State& state, Query query) {
    // The world is not stepped inside the timed loop, so every iteration repeats the same ten
    // queries over the same resting places.
    EngineFight fight(kBodies, 0);
    int hits = 0;
    // Taken after the setup, so building the scene does not count as query allocations.
    const uint64_t before = AllocationCount();
    for (auto _ : state)
        for (int i = 0; i < 10; ++i)
            hits += query(engine::Vector3{-6.0f + i * 1.2f, 8, -20.0f + i * 4},
                          engine::Normalized({0.1f, -1, 0.3f}));
    ReportAllocations(state, before, "allocs/10 queries");
    // Keeps the compiler from dropping queries whose results are otherwise unused.
    benchmark::DoNotOptimize(hits);
}

void BM_NearestRaycast(benchmark::State& state) {
    MeasureNearestQueries(state, [](engine::Vector3 origin, engine::Vector3 direction) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(origin, direction, hit, 30) ? 1 : 0;
    });
}

void BM_NearestSphereCast(benchmark::State& state) {
    MeasureNearestQueries(state, [](engine::Vector3 origin, engine::Vector3 direction) {
        engine::RaycastHit hit;
        return engine::Physics::SphereCast(origin, 0.3f, direction, hit, 30) ? 1 : 0;
    });
}

}  // namespace

BENCHMARK(BM_NearestRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestSphereCast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fight_engine)->Name("Fight/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fight_raw)->Name("Fight/raw")->Unit(benchmark::kMicrosecond);
// The 300 in the name is plain text and has to be changed along with kBodies.
BENCHMARK(BM_Bodies_engine)->Name("Bodies300/engine")->Arg(kBodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bodies_raw)->Name("Bodies300/raw")->Arg(kBodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bodies_engine)->Name("Bodies1000/engine")->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bodies_raw)->Name("Bodies1000/raw")->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
