#include "content/scenes/GameScene.h"

#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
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

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    auto& gameManager = *engine::GameObject::Create("GameManager", scene)->AddComponent<GameManager>();
    gameManager.levels = LevelTemplates();
}

}  // namespace game
