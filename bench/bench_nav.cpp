// Navigation: cost per frame of agents chasing a moving target at 100, 300 and 1,000 agents (ours and raw
// DetourCrowd in the same run), and the navigation mesh build for the longest course.
#include <cmath>
#include <memory>

#include "bench/BenchLevel.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The position depends on the frame number alone, so the engine and raw runs chase the same path.
// x swings within 3 either side of zero and z within 40: at frame 60, t is 1 and the target is
// near (2.35, 0, 5.98).
engine::Vector3 TargetAt(int frame) {
    float t = frame * kFrame;
    return {3.0f * std::sin(t * 0.9f), 0, 40.0f * std::sin(t * 0.15f)};
}

struct Chaser : engine::Behaviour {
    ENGINE_COMPONENT(Chaser)
    engine::Transform* target = nullptr;
    void Update() override {
        auto* agent = GetComponent<engine::NavMeshAgent>();
        // The destination is renewed on each update because the target never rests. An agent that
        // is off the mesh is left alone.
        if (agent->isOnNavMesh()) agent->SetDestination(target->position());
    }
};

void BM_Agents_engine(benchmark::State& state) {
    engine::World world;
    engine::Log::SetEcho(false);
    engine::NavMesh::Build(bench::BuildCourse());
    engine::GameObject* target = engine::GameObject::Create("Target");
    int count = static_cast<int>(state.range(0));
    auto spawns = bench::SpawnPoints(count);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* enemy = engine::GameObject::Create("Enemy");
        enemy->transform().SetPosition({spawns[i].first, 0, spawns[i].second});
        enemy->AddComponent<engine::NavMeshAgent>()->radius = 0.4f;
        enemy->AddComponent<Chaser>()->target = &target->transform();
    }
    int frame = 0;
    auto step = [&] {
        // The target moves before the world steps, so chasers updated in this step read the new
        // position rather than the last one.
        target->transform().SetPosition(TargetAt(frame++));
        world.Step(kFrame);
    };
    // One simulated second runs untimed. The frame counter carries on, so timing starts at frame
    // 60 here and in the raw run alike.
    for (int i = 0; i < 60; ++i) step();
    for (auto _ : state) step();
    state.counters["agents"] = count;
}

void BM_Agents_raw(benchmark::State& state) {
    dtNavMesh* mesh = bench::BuildRawNavMesh();
    {
        int count = static_cast<int>(state.range(0));
        // The inner block destroys the crowd before dtFreeNavMesh runs, since the crowd was built
        // on that mesh.
        bench::RawCrowd crowd(mesh, count);
        int frame = 0;
        auto step = [&] {
            engine::Vector3 t = TargetAt(frame++);
            // The position goes in as a pointer to its first float, so Vector3 must keep x, y and
            // z next to each other in that order.
            crowd.Step(&t.x, kFrame);
        };
        for (int i = 0; i < 60; ++i) step();
        for (auto _ : state) step();
    }
    dtFreeNavMesh(mesh);
}

// A first cut, in a fresh world each time: a world keeps the meshes it cut, and a second build of the
// same course would only be a copy (the level load measures that).
void BM_NavMeshBuild_engine(benchmark::State& state) {
    engine::Log::SetEcho(false);
    int polygons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::GameObject* course = bench::BuildCourse();
        state.ResumeTiming();
        engine::NavMesh::Build(course);
        polygons = engine::NavMesh::polygonCount();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["polygons"] = polygons;
}

void BM_NavMeshBuild_raw(benchmark::State& state) {
    // Freeing inside the loop keeps memory from growing with the iteration count. The cost of the
    // free is therefore part of the raw figure.
    for (auto _ : state) dtFreeNavMesh(bench::BuildRawNavMesh());
}

}  // namespace

BENCHMARK(BM_Agents_engine)
    ->Name("Agents/engine")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Agents_raw)->Name("Agents/raw")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavMeshBuild_engine)->Name("NavMeshBuild150m/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMeshBuild_raw)->Name("NavMeshBuild150m/raw")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
