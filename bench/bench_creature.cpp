// The drawn creature's two costly steps. Goals: a 500-point stroke turned into its tube, its collider
// (cooked) and the bounds step under 0.2 ms together; automatic rigging of 40 strokes under 0.1 ms.
// Counters give the cost per stroke point so that growth shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/scenes/CreatureStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/MonsterBodyPart.h"
#include "game/creature/RiggingManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;
constexpr float kFrame = 1.0f / 60;

// The game's start camera over the creature stage, with one stroke line ready to hand over.
struct Drawing {
    engine::World world;
    engine::Camera* camera = nullptr;
    game::CreatureStage stage;
    engine::LineRenderer* line = nullptr;
    engine::MaterialPtr brush = engine::MakeMaterial("Brush", {0.2f, 0.5f, 0.9f, 1});

    Drawing() {
        engine::Log::SetEcho(false);
        engine::Scene& scene = world.scenes().GetActiveScene();
        engine::GameObject& view = *engine::GameObject::Create("Main Camera", scene);
        view.tag = "MainCamera";
        view.transform().SetPositionAndRotation({0, 7, -9}, engine::Euler(28, 0, 0));
        camera = view.AddComponent<engine::Camera>();
        stage = game::CreatureStage::Build(scene, *camera);
        engine::GameObject& lineObject = *engine::GameObject::Create("Line", scene);
        lineObject.transform().SetParent(&view.transform(), false);
        lineObject.transform().SetLocalPosition({0, 0, game::CreatureStage::kDrawDepth});
        lineObject.transform().SetLocalScale(Vector3(2.5f));
        line = lineObject.AddComponent<engine::LineRenderer>();
        line->useWorldSpace = false;
        world.Step(kFrame);
    }
    // A wavy stroke of `count` points about 0.6 long (line-local units are 2.5 world units).
    void SetStroke(int count, Vector2 start, Vector2 end) {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i) {
            const float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
            const Vector2 p = start + (end - start) * t;
            points.push_back(Vector3(p.x, p.y + 0.01f * std::sin(t * 20), 0) / 2.5f);
        }
        line->SetPositions(std::move(points));
    }
    game::MonsterBodyPart* Hand() {
        return stage.characterMaker->AddCharacterPart(*line, brush, stage.bodyMakingContainer);
    }
};

// One stroke: the part with its caps, the frame in which the tube is built, measured and given its collider,
// and a query that makes physics cook that collider. The stroke is erased after each round, untimed.
void BM_StrokeToTubeColliderAndBounds(benchmark::State& state) {
    Drawing d;
    const int points = static_cast<int>(state.range(0));
    d.SetStroke(points, {-0.3f, 0.2f}, {0.3f, -0.2f});
    size_t colliderTriangles = 0;
    for (auto _ : state) {
        game::MonsterBodyPart* part = d.Hand();
        d.world.Step(kFrame);
        benchmark::DoNotOptimize(engine::Physics::Raycast({0, 10, -20}, engine::vec3::down, 1.0f));
        state.PauseTiming();
        colliderTriangles = part->GetComponent<engine::MeshCollider>()->sharedMesh()->triangles().size() / 3;
        d.stage.characterMaker->EraseCharacter();
        d.world.Step(kFrame);
        state.ResumeTiming();
    }
    // Seconds per stroke point (printed with an SI prefix: 350n is 350 ns).
    state.counters["per_point"] = benchmark::Counter(
        points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["collider_triangles"] = static_cast<double>(colliderTriangles);
}
BENCHMARK(BM_StrokeToTubeColliderAndBounds)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same frame without a stroke: what a frame of this small world costs on its own.
void BM_EmptyFrame(benchmark::State& state) {
    Drawing d;
    for (auto _ : state) {
        d.world.Step(kFrame);
        benchmark::DoNotOptimize(engine::Physics::Raycast({0, 10, -20}, engine::vec3::down, 1.0f));
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// A creature of `count` strokes of 30 points: a torso first, then arms, legs and scribbles around it,
// rigged again each round (the strokes put back in the drawing, untimed).
void BM_AutoRigging(benchmark::State& state) {
    Drawing d;
    const int count = static_cast<int>(state.range(0));
    d.SetStroke(30, {0, 0.25f}, {0, -0.1f});
    d.Hand();
    for (int i = 1; i < count; ++i) {
        const float a = 2.4f * i;  // golden-angle spread over the drawing
        const float r = 0.1f + 0.3f * static_cast<float>(i) / count;
        const Vector2 at{r * std::cos(a), 0.05f + r * std::sin(a)};
        d.SetStroke(30, at, at + Vector2(0.08f * std::cos(a), -0.1f));
        d.Hand();
    }
    d.world.Step(kFrame);
    game::RiggingManager& rigging = *d.stage.riggingManager;
    game::CharacterMaker& maker = *d.stage.characterMaker;
    engine::Transform* drawing = d.stage.bodyMakingContainer;
    for (auto _ : state) {
        rigging.DoAutoRigging(maker);
        state.PauseTiming();
        rigging.alreadyRigged = false;
        for (const auto& part : *maker.GetMonsterParts()) part->transform().SetParent(drawing, true);
        engine::Log::Clear();
        state.ResumeTiming();
    }
    state.counters["per_stroke"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoRigging)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
