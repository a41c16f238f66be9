/*
 * Activates one of three collider sets by the kind of the level in play, which GameManager must
 * have loaded by the time Start runs.
 */
#include "game/level/GlobalCollidersManager.h"

#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace game {

void GlobalCollidersManager::Start() {
    GameManager* manager = GameManager::get();
    LevelView* level = manager ? manager->LevelInPlay() : nullptr;
    // Without a manager or a level, the normal set is used.
    const LevelKind kind = level ? level->kind : LevelKind::NORMAL;
    const auto& chosen = kind == LevelKind::BOSS    ? bossLevelColliders
                         : kind == LevelKind::BONUS ? bonusLevelColliders
                                                    : normalLevelColliders;
    for (const auto& object : chosen)
        if (object) object->SetActive(true);
}

}  // namespace game
