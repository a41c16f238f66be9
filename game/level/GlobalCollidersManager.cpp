#include "game/level/GlobalCollidersManager.h"

#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace game {

void GlobalCollidersManager::Start() {
    GameManager* manager = GameManager::get();
    LevelView* level = manager ? manager->currentLevel.get() : nullptr;
    const auto& chosen = level && level->isBossLevel()    ? bossLevelColliders
                         : level && level->isBonusLevel() ? bonusLevelColliders
                                                          : normalLevelColliders;
    for (const auto& object : chosen)
        if (object) object->SetActive(true);
}

}  // namespace game
