// A fight frame: 100, 300 and 1,000 real enemies (their logic, chase over the navigation mesh, bodies,
// breathing tweens and health bars) after a defender walking down a course, headless; and the load of a
// shipped level with its navigation mesh and first wave.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/ContentPaths.h"
#include "content/GameContent.h"
#include "content/levels/LevelLoader.h"
#include "content/templates/EnemyTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/EnemyController.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/level/LevelView.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Every size is measured over the same stretch of the fight (after the same warm-up), so that the sizes
// compare the same phase of it: the march in, then the crowd around the defender.
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;

engine::Vector3 CratePosition(int i) { return {(i % 3 - 1) * 3.5f, 0.6f, -50.0f + i * 6.5f}; }

// A course 12 m wide and 120 m long with crates along it.
engine::GameObject* Course() {
    engine::GameObject* root = engine::GameObject::Create("Course");
    auto box = [&](engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject* part = engine::GameObject::Create("Part");
        part->transform().SetParent(&root->transform());
        part->transform().SetPosition(at);
        part->AddComponent<engine::BoxCollider>()->SetSize(size);
    };
    box({0, -0.5f, 0}, {12, 1, 120});
    box({-6.25f, 0.5f, 0}, {0.5f, 1, 120});
    box({6.25f, 0.5f, 0}, {0.5f, 1, 120});
    for (int i = 0; i < 16; ++i) box(CratePosition(i), {1.2f, 1.2f, 1.2f});
    return root;
}

// The `count` spawn points: rows of 11 a metre apart from z = -40 on, none inside another enemy or a
// crate, so that the measured frames are a fight and not bodies pushing apart. 1,000 fill the course
// nearly to its far end (z = 60).
std::vector<engine::Vector3> SpawnPoints(int count) {
    std::vector<engine::Vector3> points;
    for (int cell = 0; static_cast<int>(points.size()) < count; ++cell) {
        const engine::Vector3 at(-5.0f + static_cast<float>(cell % 11), 0,
                                 -40.0f + static_cast<float>(cell / 11));
        bool clear = true;
        for (int i = 0; i < 16; ++i) {
            const engine::Vector3 crate = CratePosition(i);
            clear = clear && (std::abs(at.x - crate.x) > 1.2f || std::abs(at.z - crate.z) > 1.2f);
        }
        if (clear) points.push_back(at);
    }
    return points;
}

// `chase`: the enemies chase the defender; otherwise they never wake and stand where they spawned, which
// shows what the enemies cost by merely existing.
void RunFight(benchmark::State& state, bool chase) {
    engine::World world;
    engine::Log::SetEcho(false);
    game::RegisterGameContent();
    engine::NavMesh::Build(Course());
    engine::GameObject* defender = engine::GameObject::Create("Defender");
    defender->transform().SetPosition({0, 0, -55});
    defender->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    defender->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.8f, 0.8f});
    defender->AddComponent<game::StickmanDefender>()->health = 1e9f;
    engine::GameObject::Create("Enemies")->AddComponent<game::EnemyController>();
    // The main camera follows the defender as the game's does (10 m behind, 6 m up, looking at it): the
    // health bars face it and far figures are posed less often.
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    const int count = static_cast<int>(state.range(0));
    const engine::GameObject& original = *game::EnemyTemplates::Find("StickmanEnemy");
    for (engine::Vector3 at : SpawnPoints(count)) {
        auto* enemy = game::EnemyController::get()->SpawnEnemy(original, at);
        enemy->target = defender;
        if (!chase) enemy->enemyActivationRadius = 0;
        enemy->invincible = true;
        enemy->health = 1e9f;
    }
    int frame = 0;
    auto step = [&] {
        const float t = static_cast<float>(frame++) * kFrame;
        const engine::Vector3 at{3.0f * std::sin(t), 0, -55 + std::fmod(t * 2, 100)};
        defender->transform().SetPosition(at);
        const engine::Vector3 behind{0, 6, -10};
        camera->transform().SetPositionAndRotation(at + behind, engine::LookRotation(-behind));
        world.Step(kFrame);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    for (auto _ : state) step();
    state.counters["enemies"] = count;
}

void BM_EnemyFight(benchmark::State& state) { RunFight(state, true); }
BENCHMARK(BM_EnemyFight)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

void BM_EnemiesStandingStill(benchmark::State& state) { RunFight(state, false); }
BENCHMARK(BM_EnemiesStandingStill)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

void BM_LevelLoadWithFirstWave(benchmark::State& state) {
    engine::World world;
    engine::Log::SetEcho(false);
    game::RegisterGameContent();
    const auto levels =
        game::LevelLoader::LoadFolder(game::ShippedContentPath() / "levels", world.templates());
    // The Gate: a course with two waves.
    const game::LevelView& level = *levels.levels.at(1);
    auto& enemies = *engine::GameObject::Create("Enemies")->AddComponent<game::EnemyController>();
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(level.gameObject());
        enemies.currentEnemyWaves = copy->GetComponent<game::LevelView>()->levelWaves;
        enemies.lastWaveIndex = 0;
        enemies.SpawnNextWave();
        world.Step(kFrame);
        state.PauseTiming();
        for (auto* enemy : enemies.LivingEnemies()) engine::Destroy(&enemy->gameObject());
        engine::Destroy(copy);
        world.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoadWithFirstWave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
