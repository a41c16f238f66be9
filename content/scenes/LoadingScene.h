#pragma once

namespace engine {
class Scene;
}

namespace game {

inline constexpr int LOADING_SCENE = 0;

// The loading scene (build index 0): the progress bar, the database manager, the frame-rate setter. The
// services object that loads the game scene from here is made by ServicesManager::Initialize, the start
// hook, once this scene is loaded.
void BuildLoadingScene(engine::Scene& scene);

}  // namespace game
