#include "content/scenes/GameScene.h"

#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/GameHud.h"
#include "content/scenes/LevelBounds.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/VirtualCamera.h"
#include "framework/DbManager.h"
#include "framework/SqlManager.h"
#include "game/level/DeveloperShortcuts.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace game {
namespace {

struct LoadedLevels {
    bool loaded = false;
    std::vector<engine::Ref<LevelView>> templates;
};

// Level templates are built once per world, into its template store, and reused by every reload.
const std::vector<engine::Ref<LevelView>>& LevelTemplates() {
    LoadedLevels& levels = engine::WorldLocal<LoadedLevels>();
    if (!levels.loaded) {
        levels.templates =
            LevelLoader::LoadFolder(ShippedContentPath() / "levels", engine::World::Current().templates())
                .levels;
        levels.loaded = true;
    }
    return levels.templates;
}

// Behind and above the start of the course, looking down the +z run.
constexpr engine::Vector3 START_VIEW_POSITION{0, 7, -9};
constexpr float START_VIEW_PITCH = 28;  // degrees

// The main camera shows the camera rig: the start view over the drawing until the playground camera,
// which follows the defender, is raised above it when play starts.
engine::Camera& BuildCamera(engine::Scene& scene) {
    engine::GameObject& object = *engine::GameObject::Create("Main Camera", scene);
    object.tag = "MainCamera";
    // Where the rig puts it, already for what reads the camera before the rig's first move.
    object.transform().SetPositionAndRotation(START_VIEW_POSITION, engine::Euler(START_VIEW_PITCH, 0, 0));
    auto& camera = *object.AddComponent<engine::Camera>();
    camera.fieldOfView = 60;
    object.AddComponent<engine::CameraBrain>()->blendTime = 0.8f;

    engine::GameObject& start = *engine::GameObject::Create("Start Camera", scene);
    start.transform().SetPositionAndRotation(START_VIEW_POSITION, engine::Euler(START_VIEW_PITCH, 0, 0));
    start.AddComponent<engine::VirtualCamera>()->priority = 10;

    // Below the start view until play raises it; about 10 back and 6 up, looking down some 30°.
    engine::GameObject& playground = *engine::GameObject::Create("Playground Camera", scene);
    playground.transform().SetPositionAndRotation(START_VIEW_POSITION, engine::Euler(START_VIEW_PITCH, 0, 0));
    auto& follow = *playground.AddComponent<engine::VirtualCamera>();
    follow.priority = 9;
    follow.followOffset = {0, 6, -10};
    return camera;
}

void BuildLight(engine::Scene& scene) {
    engine::GameObject& object = *engine::GameObject::Create("Sun", scene);
    object.transform().SetRotation(engine::Euler(50, -30, 0));
    object.AddComponent<engine::Light>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    // Every scene carries the database manager, first, so its version check runs before anything reads it.
    engine::GameObject& database = *engine::GameObject::Create("DbManager", scene);
    database.AddComponent<SqlManager>();
    database.AddComponent<DbManager>();

    engine::GameObject& managerObject = *engine::GameObject::Create("GameManager", scene);
    auto& gameManager = *managerObject.AddComponent<GameManager>();
    gameManager.levels = LevelTemplates();
    if (engine::Application::isDevelopmentBuild()) managerObject.AddComponent<DeveloperShortcuts>();
    gameManager.mainCamera = &BuildCamera(scene);
    BuildLight(scene);
    BuildLevelBounds(scene);
    BuildGameHud(scene, gameManager);
}

}  // namespace game
