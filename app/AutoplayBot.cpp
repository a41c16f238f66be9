#include "AutoplayBot.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/creature/CharacterManager.h"
#include "game/drawing/DrawManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/QuenbyCoin.h"
#include "game/rewards/ShopButton.h"
#include "game/screens/UIManager.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

int HeldKeys() { return engine::PlayerPrefs::GetInt(game::KeyPanelController::CURRENT_KEYS, 0); }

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
      chestRoom_(settings.seed) {}

void AutoplayBot::Tick() {
    game::GameManager* gameManager = game::GameManager::get();
    if (!gameManager || finished() || !error_.empty()) return;
    if (gameManager->levels.empty()) {
        error_ = "The game scene has no level templates to play";
        return;
    }
    const double now = engine::Time::unscaledTime();
    if (gameManager != level_) {
        // An offer taken or declined goes on to the next level by itself: that level is over, won.
        if (!header_.empty() && offerSeen_ && !reported_) {
            offers_.LevelLeft();
            ++levelsPlayed_;
            ReportLevel(false);
            if (finished()) return;
        }
        level_ = gameManager;
        header_ = "level " + std::to_string(gameManager->currentFakeLevelIndex) + " | template " +
                  std::to_string(gameManager->currentRealLevelIndex %
                                 static_cast<int>(gameManager->levels.size())) +
                  " | " + gameManager->levelName();
        lockedAtStart_ = LockedItems();
        offers_.Reset();
        offerSeen_ = false;
        reported_ = false;
        rewardReport_.clear();
        interstitialsBefore_ = game::SimulatedAdNetwork::shown().interstitials;
        levelStart_ = now;
        levelEnd_ = -1;
        step_ = Step::Playing;
        sent_ = false;
        drawing_.Reset();
        ratePrompt_.Reset();
        steering_.Reset();
        chestRoom_.Reset();
        keysAtStart_ = HeldKeys();
        ending_.clear();
        coinsPickedUp_.clear();
    }
    switch (step_) {
        case Step::Playing:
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
            if (offers_.Tick()) {
                offerSeen_ = true;
                steering_.LetGo();
                return;
            }
            if (!gameManager->gameEnded) steering_.Tick(*gameManager, now);
            NoteCoinsPickedUp();
            if (!gameManager->gameEnded) return;
            steering_.Tick(*gameManager, now);  // lets go of the joystick
            ending_ = steering_.Ending(*gameManager);
            if (steering_.tookSaveMeVideo()) ending_ += " | saved by video";
            levelEnd_ = now;
            step_ = Step::OnResults;
            return;
        case Step::OnResults: {
            // The chest room comes between the end and the win panel: the results wait starts after it.
            if (chestRoom_.Tick()) {
                levelEnd_ = now;
                return;
            }
            if (offers_.Tick() || UnlockProgressRunning()) {
                offerSeen_ = true;
                return;
            }
            if (now - levelEnd_ < settings_.secondsOnResults) return;
            outcome_ = std::make_shared<AdOutcome>();
            rewardReport_.clear();
            game::MaxAdsManager* ads = Ads();
            const bool won = !game::LevelDrawPhases::lostLastGame;
            if (ads && won && gameManager->currentFakeLevelIndex % 2 == 0) {
                if (!ads->IsRewardedReady()) {
                    rewardReport_ = "reward video not ready";
                } else {
                    // As the reward multiplier asks: a granted reward skips the next interstitial.
                    ads->ShowRewarded(
                        [outcome = outcome_](bool rewarded) {
                            outcome->rewardDone = true;
                            outcome->rewarded = rewarded;
                        },
                        true);
                    step_ = Step::WatchingReward;
                    return;
                }
            }
            Leave();
            return;
        }
        case Step::WatchingReward:
            if (!outcome_->rewardDone) return;
            rewardReport_ = outcome_->rewarded ? "reward earned" : "reward forfeited";
            Leave();
            return;
        case Step::LeavingThroughInterstitial:
            if (!outcome_->left) return;
            ++levelsPlayed_;
            ReportLevel(game::LevelDrawPhases::lostLastGame);
            // As the result panels do: the next level after a win, the same one again after a loss.
            if (game::LevelDrawPhases::lostLastGame) {
                if (game::CharacterManager* characters = game::CharacterManager::get())
                    characters->DestroyPreviousCharacter();
                gameManager->RestartGame();
            } else {
                if (game::CharacterManager* characters = game::CharacterManager::get())
                    characters->SaveCurrentDefender();
                gameManager->GoToNextLevel(false);
            }
            return;
    }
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

void AutoplayBot::Leave() {
    step_ = Step::LeavingThroughInterstitial;
    interstitialsBefore_ = game::SimulatedAdNetwork::shown().interstitials;
    game::MaxAdsManager* ads = Ads();
    if (!ads) {
        outcome_->left = true;
        return;
    }
    ads->ShowInterstitialIfNeeded([outcome = outcome_] { outcome->left = true; });
}

void AutoplayBot::ReportLevel(bool lost) {
    reported_ = true;
    const std::string ending = ending_.empty() ? "boss loot" : ending_;
    report_(header_ + " | " + (lost ? "lost" : "won") + " | " + ending + CoinsReport() + RewardsReport() +
            AdsReport() + offers_.report() + UnlockedReport() +
            (ratePrompt_.answered().empty() ? "" : " | rate prompt: " + ratePrompt_.answered()));
}

bool AutoplayBot::UnlockProgressRunning() {
    game::UIManager* screens = game::UIManager::get();
    auto* panel =
        screens ? dynamic_cast<game::KeepOrLooseController*>(screens->keepOrLooseController.get()) : nullptr;
    return panel && panel->gameObject().activeInHierarchy() &&
           (!panel->increaseAnimationCompleted() || panel->OfferComing());
}

std::vector<std::string> AutoplayBot::LockedItems() {
    std::vector<std::string> names;
    game::DrawManager* draw = game::DrawManager::get();
    if (!draw) return names;
    for (const engine::Ref<engine::GameObject>& list : {draw->colorsPalette, draw->premadeWeaponsPanel}) {
        if (!list) continue;
        for (const game::ShopButton* button : list->GetComponentsInChildren<game::ShopButton>(true)) {
            const bool free = button->unlockMethod == game::Unlock_Type::MONEY && button->price <= 0;
            if (!free && !game::ShopButton::IsUnlockedInStore(button->itemName))
                names.push_back(button->itemName);
        }
    }
    return names;
}

std::string AutoplayBot::UnlockedReport() const {
    std::string unlocked;
    for (const std::string& name : lockedAtStart_)
        if (game::ShopButton::IsUnlockedInStore(name)) unlocked += (unlocked.empty() ? "" : ", ") + name;
    return unlocked.empty() ? "" : " | unlocked " + unlocked;
}

std::string AutoplayBot::AdsReport() const {
    std::string report;
    if (!rewardReport_.empty()) report += " | " + rewardReport_;
    if (game::SimulatedAdNetwork::shown().interstitials > interstitialsBefore_) report += " | interstitial";
    return report;
}

std::string AutoplayBot::RewardsReport() const {
    std::string report;
    const int keys = HeldKeys();
    if (keys != 0 || keysAtStart_ != 0) report += " | keys " + std::to_string(keys);
    if (const std::string chests = chestRoom_.Summary(); !chests.empty()) report += " | " + chests;
    return report;
}
