/*
 * Takes a target off the list of the level in play, and does nothing without a manager or a level.
 */
#include "game/level/PlayerTarget.h"

#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace game {

void PlayerTarget::RemoveFromTargets() {
    GameManager* gameManager = GameManager::get();
    if (gameManager && gameManager->LevelInPlay()) gameManager->LevelInPlay()->RemoveTarget(*this);
}

void PlayerTarget::DestroySelf() { engine::Destroy(&gameObject()); }

}  // namespace game
