// A frame of the fight with the creature walking among the level's targets: its scripted walk through
// its body, a targeting step over every target (closest on screen and in reach), the shots its shooting
// animation throws and their physics, and the blink and bar tweens of a hit now and then. Goal: 0.3 ms per
// frame with 100 targets in reach. The argument is the number of targets, so the growth shows; 0 is the
// yardstick of the frame without them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "content/GameContent.h"
#include "content/templates/DefenderTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/Projectile.h"
#include "game/combat/StickmanDefender.h"
#include "game/course/TargetController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesTimed = 600;
constexpr float kWalkRadius = 0.4f;  // world units: the creature circles on the spot
constexpr float kWalkSpeed = 1.5f;   // radians per second around that circle

struct Fight {
    engine::World world;
    game::StickmanDefender* defender = nullptr;
    game::LevelView* level = nullptr;

    explicit Fight(int targets) {
        engine::Log::SetEcho(false);
        game::RegisterGameContent();
        engine::GameObject& view = *engine::GameObject::Create("Main Camera");
        view.tag = "MainCamera";
        view.transform().SetPositionAndRotation({0, 6, -10}, engine::Euler(25, 0, 0));
        auto& camera = *view.AddComponent<engine::Camera>();
        camera.fieldOfView = 60;
        engine::GameObject& floor = *engine::CreatePrimitive(engine::PrimitiveType::Cube, "Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.transform().SetLocalScale({40, 1, 40});

        // A game manager over no templates (it logs that and loads nothing); the level is placed by hand.
        auto& gameManager = *engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        gameManager.mainCamera = &camera;
        engine::GameObject& levelObject = *engine::GameObject::Create("Level");
        level = levelObject.AddComponent<game::LevelView>();
        gameManager.PutInPlay(*level);
        // Targets on a half disc in front of the creature, all in reach and on screen; shots bounce off
        // them without counting, so their number stays the same.
        for (int i = 0; i < targets; ++i) {
            const float angle = 0.3f + 2.5f * static_cast<float>(i % 25) / 25.0f;
            const float radius = 1.6f + 1.6f * static_cast<float>(i / 25 % 8) / 8.0f;
            engine::GameObject& object = *engine::CreatePrimitive(engine::PrimitiveType::Cube, "Target");
            object.transform().SetParent(&levelObject.transform(), false);
            object.transform().SetPosition({radius * std::cos(angle), 0.3f, radius * std::sin(angle)});
            object.transform().SetLocalScale(engine::Vector3(0.3f));
            auto& target = *object.AddComponent<game::TargetController>();
            target.showsTutorial = false;
            target.hittable = false;
        }
        game::StickmanDefender& original = *game::DefenderTemplate::Build();
        defender = engine::Instantiate(original);
        world.Step(kFrame);
        defender->SendToPlayground();
        for (int i = 0; i < 10; ++i) world.Step(kFrame);
    }

    void Frame(int frame) {
        const float t = static_cast<float>(frame) * kFrame * kWalkSpeed;
        const engine::Vector3 next{kWalkRadius * std::cos(t), 0, kWalkRadius * std::sin(t)};
        defender->LookAtMoveDirection(next);
        if (defender->Body()) defender->Body()->MovePosition(next);
        defender->FindObjectivesToAttack();
        if (frame % 30 == 0) defender->DecreaseHealth(0.01f);
        world.Step(kFrame);
    }
};

void BM_FightFrameAmongTargets(benchmark::State& state) {
    Fight fight(static_cast<int>(state.range(0)));
    int frame = 0;
    const uint64_t before = AllocationCount();
    size_t shotFrames = 0;
    for (auto _ : state) {
        fight.Frame(frame++);
        if (frame % 10 == 0) shotFrames += engine::FindObjectsOfType<game::Projectile>().empty() ? 0 : 1;
    }
    ReportAllocations(state, before);
    state.counters["targets"] = static_cast<double>(fight.level->playerTargets.size());
    // How often a shot was seen in the air (sampled every tenth frame), to show the fight was on.
    state.counters["shotsSeen"] = static_cast<double>(shotFrames) / (frame / 10);
    if (fight.level->playerTargets.size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("targets were lost while timed");
    if (state.range(0) > 0 && !fight.defender->CurrentTarget())
        state.SkipWithError("the creature found no target");
}
BENCHMARK(BM_FightFrameAmongTargets)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kFramesTimed)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
