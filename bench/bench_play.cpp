// A frame of play: the creature walking from a held joystick, the follow camera and its back wall, the
// attack state over the level's targets, physics and tweens. Goal: under 0.3 ms with 100 player targets in
// range; 1,000 targets show how it grows. (The defender's own targeting comes with the fight.)
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/scenes/CreatureStage.h"
#include "content/ui/PlayHud.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/CameraController.h"
#include "game/combat/StickmanDefender.h"
#include "game/course/TargetController.h"
#include "game/creature/CharacterManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/screens/QuenbyJoystick.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
constexpr float kFrame = 1.0f / 60;

// A scene ready to be timed: once constructed, the creature has been sent out and the pointer is
// held down on the joystick. `characters` is borrowed from the stage and serves the check after
// the timed loop.
struct Play {
    engine::World world;
    game::CharacterManager* characters = nullptr;

    explicit Play(int targets) {
        engine::Log::SetEcho(false);
        // The level and its targets go into the templates scene, from which the game manager
        // receives them as a level. Cameras, floor and managers go into the active scene.
        engine::Scene& store = world.templates();
        GameObject& levelRoot = *GameObject::Create("Level", store);
        auto& level = *levelRoot.AddComponent<game::LevelView>();
        level.playerCannotGoBack = true;
        // With 0 targets the body never runs, so the division by `targets` is not reached. With
        // 100 the centres are about 0.19 m apart, closer than the 0.3 m boxes are wide, so
        // neighbours overlap.
        for (int i = 0; i < targets; ++i) {
            // A ring 3 m around the spawn point: all in range of a creature walking small circles there.
            const float angle = 6.2831853f * i / targets;
            GameObject& target = *GameObject::Create("Target", store);
            target.transform().SetParent(&levelRoot.transform(), false);
            target.transform().SetLocalPosition({3 * std::cos(angle), 1, 3 * std::sin(angle)});
            target.AddComponent<engine::BoxCollider>()->SetSize({0.3f, 2, 0.3f});
            target.AddComponent<game::TargetController>()->showsTutorial = false;
        }

        engine::Scene& scene = world.scenes().GetActiveScene();
        GameObject& cameraObject = *GameObject::Create("Main Camera", scene);
        cameraObject.transform().SetPositionAndRotation({0, 7, -9}, engine::Euler(28, 0, 0));
        auto& camera = *cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<engine::CameraBrain>();
        auto& controller = *cameraObject.AddComponent<game::CameraController>();
        GameObject& playground = *GameObject::Create("Playground Camera", scene);
        auto& follow = *playground.AddComponent<engine::VirtualCamera>();
        follow.priority = 9;
        controller.playgroundCamera = &follow;
        GameObject& limits = *GameObject::Create("Camera Limits", scene);
        // Kinematic, so gravity and collisions do not move the wall; it goes only where code puts
        // it.
        limits.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto& wall = *limits.AddComponent<engine::BoxCollider>();
        wall.SetSize({16, 4, 1});
        controller.cameraLimits = &wall;
        GameObject& floor = *GameObject::Create("Floor", scene);
        // The box is 1 m thick, so its top lies at y = 0, where the 2 m tall targets centred at y
        // = 1 have their feet.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>()->SetSize({14, 1, 40});

        GameObject& managerObject = *GameObject::Create("GameManager", scene);
        // The manager stays inactive while it is filled in, so it first becomes active with its
        // levels and main camera in place. The camera controller and character manager follow
        // further down, as the stage that makes the characters is built later, but still before
        // SendCreature.
        managerObject.SetActive(false);
        auto& gameManager = *managerObject.AddComponent<game::GameManager>();
        gameManager.levels = {&level};
        gameManager.mainCamera = &camera;
        managerObject.SetActive(true);

        game::CreatureStage stage = game::CreatureStage::Build(scene, camera);
        characters = stage.characterManager;
        gameManager.cameraController = &controller;
        gameManager.characterManager = characters;
        game::PlayHud hud = game::PlayHud::Build(game::widgets::Canvas(scene, "HUD"), characters);
        gameManager.SendCreature(false);
        hud.joystick->InitJoystick();
        // The creature must be down before the joystick is pressed. This also keeps the landing
        // out of the timed frames.
        world.Advance(1.2f);  // landed
        // No release is ever queued, so the joystick stays held for the whole run. The step that
        // follows handles the press before timing starts.
        engine::Input::queue().PressButton({540, 700});
        world.Step(kFrame);
    }
};

void BM_PlayFrameWalkingAmongTargets(benchmark::State& state) {
    Play play(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        // The finger goes round the joystick once a second: the creature walks a small circle.
        const float angle = 6.2831853f * (frame++ % 60) / 60;
        // The finger circles the press point at a radius of 200. Frame 0 puts it at (740, 700) and
        // frame 15, a quarter turn later, at (540, 900). It never returns to the centre, so the
        // joystick is always pushed.
        engine::Input::queue().MovePointer(Vector2(540, 700) + Vector2(std::cos(angle), std::sin(angle)) * 200.0f);
        play.world.Step(kFrame);
    }
    // Looks once, after the loop, at whether the creature is still in play and moving. Otherwise
    // the run is reported as an error, since frames with a standing creature would not measure
    // walking.
    if (!play.characters->CreatureInPlay() ||
        play.characters->Movement() == engine::Vector2(0))
        state.SkipWithError("the creature was not walking");
    state.counters["targets"] = static_cast<double>(state.range(0));
}
// The run with 0 targets is the baseline: subtracting it from the others leaves what the targets
// add per frame.
BENCHMARK(BM_PlayFrameWalkingAmongTargets)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
