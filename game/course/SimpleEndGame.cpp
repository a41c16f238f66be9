/*
 * Passes a win or a loss to the game manager, at once or after the delay; with no manager the call
 * does nothing.
 */
#include "game/course/SimpleEndGame.h"

#include "game/level/GameManager.h"

namespace game {

void SimpleEndGame::OnEndGame(bool win) {
    if (GameManager* gameManager = GameManager::get()) gameManager->EndGame(win);
}

void SimpleEndGame::OnDelayedEndGame(bool win) { StartCoroutine(EndAfterDelay(win)); }

engine::Routine SimpleEndGame::EndAfterDelay(bool win) {
    co_await engine::WaitForSeconds{delay};
    OnEndGame(win);
}

}  // namespace game
