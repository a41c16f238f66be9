/*
 * Captions a text with the localized level number once, in Start, if the object has a text and a
 * game manager exists. Show is static, so it needs no LevelCaption.
 */
#include "game/screens/LevelCaption.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "game/level/GameManager.h"

namespace game {

void LevelCaption::Start() {
    engine::Text* text = GetComponent<engine::Text>();
    GameManager* gameManager = GameManager::get();
    if (text && gameManager) Show(*text, gameManager->CurrentFakeLevelIndex());
}

void LevelCaption::Show(engine::Text& text, int level) {
    AutoLocalizedText::Show(text, "LEVEL_N", "LEVEL {0}", {std::to_string(level)});
}

}  // namespace game
