#include "content/scenes/GameScene.h"

#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/GameHud.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/DbManager.h"
#include "framework/SqlManager.h"
#include "game/level/DeveloperShortcuts.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace game {
namespace {

// Level templates are built once per world, into its template store, and reused by every reload.
const std::vector<engine::Ref<LevelView>>& LevelTemplates() {
    static std::vector<engine::Ref<LevelView>> templates;
    // A template of an earlier world reads as null.
    if (templates.empty() || !templates.front()) {
        templates = LevelLoader::LoadFolder(ShippedContentPath() / "levels", engine::World::Current().templates()).levels;
    }
    return templates;
}

engine::Camera& BuildCamera(engine::Scene& scene) {
    engine::GameObject& object = *engine::GameObject::Create("Main Camera", scene);
    object.tag = "MainCamera";
    // Behind and above the start of the course, looking down the +z run.
    object.transform().SetPositionAndRotation({0, 7, -9}, engine::Euler(28, 0, 0));
    auto& camera = *object.AddComponent<engine::Camera>();
    camera.fieldOfView = 60;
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
    BuildGameHud(scene, gameManager);
}

}  // namespace game
