// Tube mesh rebuilt for a stroke, as the drawing does every frame while a stroke grows. Goal for 500
// points: under 0.1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/TubeMesh.h"

namespace {

std::vector<engine::Vector3> Stroke(int count) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float a = i * 0.03f;
        points.push_back({std::cos(a) * (1 + 0.002f * i), std::sin(1.7f * a), 0.01f * i});
    }
    return points;
}

void BM_TubeBuild(benchmark::State& state) {
    const auto points = Stroke(static_cast<int>(state.range(0)));
    engine::Mesh mesh;
    for (auto _ : state) {
        engine::TubeMesh::Build(mesh, points, 0.15f);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices().size());
    state.counters["triangles"] = static_cast<double>(mesh.triangles().size() / 3);
}
BENCHMARK(BM_TubeBuild)->Arg(2)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A stroke growing by one point per rebuild up to 500 points, then starting again: the time is per rebuild.
void BM_TubeGrowingStroke(benchmark::State& state) {
    const auto all = Stroke(500);
    engine::Mesh mesh;
    size_t count = 2;
    for (auto _ : state) {
        engine::TubeMesh::Build(mesh, std::span(all.data(), count), 0.15f);
        benchmark::DoNotOptimize(mesh.vertices().data());
        count = count == all.size() ? 2 : count + 1;
    }
}
BENCHMARK(BM_TubeGrowingStroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
