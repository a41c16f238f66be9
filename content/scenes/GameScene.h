#pragma once

namespace engine {
class Scene;
}

namespace game {

// The game scene (build index 1): the game manager with every level template, and the scene around it.
void BuildGameScene(engine::Scene& scene);

}  // namespace game
