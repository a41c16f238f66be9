#include "AutoplayBot.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/QuenbyCoin.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

game::MaxAdsManager* Ads() {
    game::ServicesManager* services = game::ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(Settings settings, Report report)
    : settings_(settings),
      report_(std::move(report)),
      drawing_(settings.seed, settings.replaying),
      ratePrompt_(settings.rate, settings.replaying),
      steering_(settings.seed, settings.replaying, settings.steering),
      results_(settings.replaying) {}

void AutoplayBot::Tick() {
    game::GameManager* gameManager = game::GameManager::get();
    if (!gameManager || finished() || !error_.empty()) return;
    if (gameManager->levels.empty()) {
        error_ = "The game scene has no level templates to play";
        return;
    }
    const double now = engine::Time::unscaledTime();
    if (gameManager != level_) {
        StartLevel(*gameManager, now);
        if (finished()) return;
    }
    switch (step_) {
        case Step::Playing: {
            // The prompt comes up over the draw screen before anything is drawn: answered first.
            if (ratePrompt_.Tick()) return;
            if (!sent_ && !gameManager->gameEnded) {
                sent_ = drawing_.Tick();
                if (!drawing_.error().empty()) error_ = drawing_.error();
                if (!sent_) return;
                levelStart_ = now;
                if (!drawing_.summary().empty())
                    engine::Log::Info("Autoplay " + gameManager->levelName() + ": " + drawing_.summary());
            }
            if (!gameManager->gameEnded) steering_.Tick(*gameManager, now);
            NoteCoinsPickedUp();
            if (!gameManager->gameEnded) return;
            steering_.Tick(*gameManager, now);  // lets go of the joystick
            ending_ = steering_.Ending(*gameManager);
            if (steering_.tookSaveMeVideo()) ending_ += " | saved by video";
            levelEnd_ = now;
            const bool won = !game::LevelDrawPhases::lostLastGame;
            lossesInARow_ = won ? 0 : lossesInARow_ + 1;
            const bool wantsVideo = Ads() && won && gameManager->currentFakeLevelIndex % 2 == 0;
            results_.Begin(won, wantsVideo, lossesInARow_, now);
            step_ = Step::OnResults;
            return;
        }
        case Step::OnResults:
            if (now - levelEnd_ < settings_.secondsOnResults) return;
            results_.Tick(now);
            if (!results_.error().empty()) {
                error_ = results_.error();
                return;
            }
            pendingLine_ = "level " + std::to_string(gameManager->currentFakeLevelIndex) + " | template " +
                           std::to_string(gameManager->currentRealLevelIndex %
                                          static_cast<int>(gameManager->levels.size())) +
                           " | " + gameManager->levelName() + " | " +
                           (game::LevelDrawPhases::lostLastGame ? "lost" : "won") + " | " + ending_ +
                           CoinsReport();
            return;
    }
}

void AutoplayBot::StartLevel(game::GameManager& gameManager, double now) {
    const int coins = engine::PlayerPrefs::GetInt(game::CurrencyManager::COINS, 0);
    if (!pendingLine_.empty()) {
        std::string line = pendingLine_ + " | coins " + std::to_string(coinsBefore_) + " -> " +
                           std::to_string(coins);
        if (!results_.report().empty()) line += " | " + results_.report();
        if (game::SimulatedAdNetwork::shown().interstitials > interstitialsBefore_) line += " | interstitial";
        if (!ratePrompt_.answered().empty()) line += " | rate prompt: " + ratePrompt_.answered();
        pendingLine_.clear();
        ++levelsPlayed_;
        report_(line);
    }
    coinsBefore_ = coins;
    interstitialsBefore_ = game::SimulatedAdNetwork::shown().interstitials;
    level_ = &gameManager;
    levelStart_ = now;
    levelEnd_ = -1;
    step_ = Step::Playing;
    sent_ = false;
    drawing_.Reset();
    ratePrompt_.Reset();
    steering_.Reset();
    ending_.clear();
    coinsPickedUp_.clear();
}

// A collected coin stays active through its flight to the counter, so one look a frame sees every pickup.
void AutoplayBot::NoteCoinsPickedUp() {
    for (const game::QuenbyCoin* coin : engine::FindObjectsOfType<game::QuenbyCoin>())
        if (coin->collected()) coinsPickedUp_.insert(coin);
}

std::string AutoplayBot::CoinsReport() const {
    const size_t count = coinsPickedUp_.size();
    if (count == 0) return "";
    return " | " + std::to_string(count) + (count == 1 ? " coin" : " coins") + " picked up";
}
