#include "content/scenes/Scenes.h"

#include "content/scenes/GameScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace game {

void RegisterScenes(engine::World& world) { world.scenes().RegisterScene(GAME_SCENE, "Game", BuildGameScene); }

}  // namespace game
