#pragma once

namespace engine {
class Scene;
}

namespace game {

class CurrencyManager;
class GameManager;

// The in-level HUD: the level caption, the five-bubble level bar, the score bar and the coin counter (the
// balance, returned).
CurrencyManager& BuildGameHud(engine::Scene& scene, GameManager& gameManager);

}  // namespace game
