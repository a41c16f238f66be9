#include "AutoplayBot.h"

#include "engine/core/Time.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

AutoplayBot::AutoplayBot(Settings settings, Report report)
    : settings_(settings), report_(std::move(report)) {}

void AutoplayBot::Tick() {
    game::GameManager* gameManager = game::GameManager::get();
    if (!gameManager || finished() || !error_.empty()) return;
    if (gameManager->levels.empty()) {
        error_ = "The game scene has no level templates to play";
        return;
    }
    const double now = engine::Time::unscaledTime();
    if (gameManager != level_) {
        level_ = gameManager;
        levelStart_ = now;
        levelEnd_ = -1;
    }
    if (!gameManager->gameEnded && now - levelStart_ >= settings_.secondsToFinish)
        gameManager->OnFinishLineReached();
    if (!gameManager->gameEnded) return;
    if (levelEnd_ < 0) {
        levelEnd_ = now;
        return;
    }
    if (now - levelEnd_ < settings_.secondsOnResults) return;
    ++levelsPlayed_;
    report_(
        "level " + std::to_string(gameManager->currentFakeLevelIndex) + " | template " +
        std::to_string(gameManager->currentRealLevelIndex % static_cast<int>(gameManager->levels.size())) +
        " | " + gameManager->levelName() + " | " + (game::LevelDrawPhases::lostLastGame ? "lost" : "won"));
    gameManager->GoToNextLevel(false);
}
