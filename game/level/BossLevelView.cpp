/*
 * Starts a boss level: base start first, then the boss screen if its managers exist, and
 * OnBossArrived regardless.
 */
#include "game/level/BossLevelView.h"

#include "game/level/GameManager.h"
#include "game/level/LevelCollaborators.h"

namespace game {

void BossLevelView::Start() {
    LevelView::Start();
    GameManager* gameManager = GameManager::get();
    if (gameManager && gameManager->uIManager) gameManager->uIManager->ShowBossLevel();
    OnBossArrived.Invoke();
}

}  // namespace game
