#include "content/scenes/Scenes.h"

#include "content/GameContent.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "services/ServicesManager.h"

namespace game {

void RegisterScenes(engine::World& world) {
    world.scenes().RegisterScene(LOADING_SCENE, "Loading", BuildLoadingScene);
    world.scenes().RegisterScene(GAME_SCENE, "Game", BuildGameScene);
}

void StartGame(engine::World& world) {
    RegisterGameContent();
    RegisterScenes(world);
    // Without the loading scene (logged) there is nothing for the services to start from.
    if (!world.scenes().LoadSceneNow(LOADING_SCENE)) return;
    // The start hook: the services object loads the game scene in the background from here.
    ServicesManager::Initialize();
}

}  // namespace game
