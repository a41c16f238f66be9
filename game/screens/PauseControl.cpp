/*
 * Stops and restarts game time through the engine's time scale. No separate paused flag is kept:
 * ShowState derives the icons, the panel and the restart button from the scale. PauseGame and Show
 * therefore change the scale first and refresh after, while RestartLevel is static and leaves the
 * display alone.
 */
#include "game/screens/PauseControl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/level/GameManager.h"
#include "services/AnalyticsOrLog.h"

namespace game {
namespace {

float OriginalTimeScale() {
    const GameManager* gameManager = GameManager::get();
    return gameManager ? gameManager->originalTimeScale : 1.0f;
}

}  // namespace

void PauseControl::PauseGame() {
    const GameManager* gameManager = GameManager::get();
    if (gameManager && gameManager->GameEnded()) {
        // The celebration and the results run on game time: pausing now would hold them for ever.
        engine::Log::Info("Pause ignored: the level has ended");
        return;
    }
    const float original = OriginalTimeScale();
    // With an original scale of 1, a press turns 1 into 0, 0 into 1, and a slowed 0.5 into 1
    // rather than into a pause.
    engine::Time::SetTimeScale(engine::Time::timeScale() != original ? original : 0.0f);
    ShowState();
}

void PauseControl::Show(bool show) {
    // A full stop is undone here; a slowed scale such as 0.5 is left as it is.
    if (!show && engine::Time::timeScale() == 0) engine::Time::SetTimeScale(OriginalTimeScale());
    gameObject().SetActive(show);
    ShowState();
}

void PauseControl::RestartLevel() {
    GameManager* gameManager = GameManager::get();
    if (!gameManager) return;
    const std::string name = "OnRestartLevel:Level_" + std::to_string(gameManager->CurrentFakeLevelIndex()) + "_r" +
                             std::to_string(gameManager->CurrentLevelPrefabIndex());
    AnalyticsOrLog::CustomEvent(name, 0);
    // The restart can be pressed while paused, so the scale may still be 0.
    engine::Time::SetTimeScale(gameManager->originalTimeScale);
    if (gameManager->characterManager) gameManager->characterManager->DestroyPreviousCharacter();
    gameManager->RestartGame();
}

void PauseControl::ShowState() {
    const bool paused = engine::Time::timeScale() == 0;
    if (pauseButtonPlayIcon) pauseButtonPlayIcon->SetEnabled(paused);
    if (pauseButton) pauseButton->SetEnabled(!paused);
    if (pausePanel) pausePanel->SetActive(paused);
    if (hudRestartButton) hudRestartButton->SetActive(paused);
}

}  // namespace game
