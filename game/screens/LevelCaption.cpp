#include "game/screens/LevelCaption.h"

#include "engine/ui/Text.h"
#include "framework/DbManagerBase.h"
#include "game/level/GameManager.h"

namespace game {

void LevelCaption::Start() {
    engine::Text* text = GetComponent<engine::Text>();
    GameManager* gameManager = GameManager::get();
    if (text && gameManager) text->text = Caption(gameManager->CurrentFakeLevelIndex());
}

std::string LevelCaption::Caption(int level) {
    constexpr const char* KEY = "LEVEL";
    std::string word = "LEVEL ";
    if (DbManagerBase* db = DbManagerBase::get(); db && db->GetTextByKey(KEY))
        if (std::string localized = db->Localize(KEY); !localized.empty()) word = std::move(localized);
    return word + std::to_string(level);
}

}  // namespace game
