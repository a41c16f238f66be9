#include "game/screens/LevelCaption.h"

#include "engine/ui/Text.h"
#include "game/level/GameManager.h"

namespace game {

void LevelCaption::Start() {
    engine::Text* text = GetComponent<engine::Text>();
    GameManager* gameManager = GameManager::get();
    if (text && gameManager) text->text = "LEVEL " + std::to_string(gameManager->CurrentFakeLevelIndex());
}

}  // namespace game
