/*
 * Builds a small playable course in code and plays it through queued pointer events. SetUp stores
 * a scene-building callback and then loads the game; the callback fills the fixture's camera,
 * stage and HUD members, which the helpers and tests read afterwards. A test first sends the
 * creature with SendAndLand, then steers it with Press, DragTo and Release or with Steer, which
 * chains the three.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/CameraController.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/screens/QuenbyJoystick.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

void PlayTest::SetUp() {
    // This static outlives a scene, so a creature recorded by an earlier test would otherwise
    // carry over into this one.
    game::CharacterManager::previousDefender = nullptr;
    SetUpLevels(1);
    // The callback has to be in place before LoadGame below. It captures the fixture itself, so
    // the pointers it stores stay usable by the tests.
    buildExtras = [this](engine::Scene& scene, game::GameManager& manager) {
        GameObject& cameraObject = *GameObject::Create("Main Camera", scene);
        cameraObject.transform().SetPositionAndRotation({0, 7, -9}, engine::Euler(28, 0, 0));
        camera = cameraObject.AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        cameraObject.AddComponent<engine::CameraBrain>()->blendTime = 0;
        cameraController = cameraObject.AddComponent<game::CameraController>();
        manager.mainCamera = camera;

        GameObject& start = *GameObject::Create("Start Camera", scene);
        start.transform().SetPositionAndRotation({0, 7, -9}, engine::Euler(28, 0, 0));
        start.AddComponent<engine::VirtualCamera>()->priority = 10;
        GameObject& playground = *GameObject::Create("Playground Camera", scene);
        playgroundCamera = playground.AddComponent<engine::VirtualCamera>();
        playgroundCamera->priority = 9;
        playgroundCamera->damping = 0;
        cameraController->playgroundCamera = playgroundCamera;

        backWall = GameObject::Create("Camera Limits", scene);
        backWall->transform().SetPosition({0, 1.5f, -15});
        backWall->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* limits = backWall->AddComponent<engine::BoxCollider>();
        limits->SetSize({14, 4, 1});
        cameraController->cameraLimits = limits;

        GameObject& floor = *GameObject::Create("Floor", scene);
        floor.transform().SetPosition({0, -0.5f, 20});
        floor.AddComponent<engine::BoxCollider>()->SetSize({8, 1, 60});

        // The order matters here: the stage needs the camera, and both the manager and the HUD
        // take the character manager that the stage creates.
        stage = game::CreatureStage::Build(scene, *camera);
        manager.cameraController = cameraController;
        manager.characterManager = stage.characterManager;
        hud = game::PlayHud::Build(game::widgets::Canvas(scene, "HUD"), stage.characterManager);
    };
    LoadGame();
}

// Waits a fixed 1.2 s for the landing instead of polling for it. The joystick is initialised after
// the creature is sent and before that wait.
game::StickmanDefender& PlayTest::SendAndLand() {
    manager().SendCreature(false);
    hud.joystick->InitJoystick();
    test.Advance(1.2f);
    return creature();
}

// The position is the box's centre, so a block 2 high stands on the floor when centre.y is 1.
GameObject& PlayTest::Block(Vector3 centre, Vector3 size, const char* name) {
    GameObject& block = *GameObject::Create(name);
    block.transform().SetPosition(centre);
    block.AddComponent<engine::BoxCollider>()->SetSize(size);
    return block;
}

void PlayTest::Press(Vector2 screen) {
    engine::Input::queue().PressButton(screen);
    test.Step();
}

void PlayTest::DragTo(Vector2 screen) {
    engine::Input::queue().MovePointer(screen);
    test.Step();
}

void PlayTest::Release(Vector2 screen) {
    engine::Input::queue().ReleaseButton(screen);
    test.Step();
}

// The offset counts from kCentre: {100, 0} drags from (540, 700) to (640, 700). Letting go at the
// dragged-to point adds no last movement, and the three pointer events take one frame each on top
// of the held time.
void PlayTest::Steer(Vector2 offset, float seconds) {
    Press(kCentre);
    DragTo(kCentre + offset);
    test.Advance(seconds);
    Release(kCentre + offset);
}

// Dereferences the creature in play, so one must have been sent first.
game::StickmanDefender& PlayTest::creature() { return *characters().CreatureInPlay(); }

Vector3 PlayTest::creaturePosition() { return creature().transform().position(); }
