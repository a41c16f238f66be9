/*
 * Reaches the wave interface through the game manager's enemyManager with a checked cast, so a
 * controller that does not implement it gives null.
 */
#include "game/combat/EnemyWaves.h"

#include "game/level/GameManager.h"

namespace game {

EnemyWaves* LevelEnemyWaves() {
    GameManager* manager = GameManager::get();
    if (!manager || !manager->enemyManager) return nullptr;
    return dynamic_cast<EnemyWaves*>(manager->enemyManager.get());
}

}  // namespace game
