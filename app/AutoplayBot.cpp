/*
 * Plays level after level by asking its helper players, in a fixed order, what to do with each
 * frame. Tick drives it all: it notices a new game manager, has StartLevel report the level just
 * left and take fresh baselines, then works through Step::Playing and Step::OnResults. A rate
 * prompt, settings, offer or chest-room helper that returns true claims the frame, so the order of
 * the calls decides who acts first. The report functions compare the present with values stored at
 * the level's start, so the line has to be built before those are overwritten.
 */
#include "AutoplayBot.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/creature/DrawManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/MoneyBlock.h"
#include "game/rewards/QuenbyCoin.h"
#include "game/rewards/ShopButton.h"
#include "game/screens/UIManager.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

// Reads the stored count, not the key panel, so it works whether or not a panel exists; a missing
// entry counts as 0.
int HeldKeys() { return engine::PlayerPrefs::GetInt(game::KeyPanelController::CURRENT_KEYS, 0); }

// Null when there is no services manager or it holds no ads manager; Tick then plans no reward
// video.
game::MaxAdsManager* Ads() {
    game::ServicesManager* services = game::ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

}  // namespace

// The helpers are built from the settings parameter, not from settings_, so the member order in
// the header does not affect them. Several get the same seed, and the same settings therefore
// start them alike.
AutoplayBot::AutoplayBot(Settings settings, Report report)
    : settings_(settings),
      report_(std::move(report)),
      drawing_(settings.seed, settings.replaying),
      ratePrompt_(settings.rate, settings.replaying),
      settingsPlayer_(settings.seed, settings.replaying),
      steering_(settings.seed, settings.replaying, settings.steering),
      chestRoom_(settings.seed),
      results_(settings.replaying) {}

// Does nothing without a game manager, and stops for good once enough levels are reported or an
// error is set, since error_ is not cleared again.
void AutoplayBot::Tick() {
    game::GameManager* gameManager = game::GameManager::get();
    if (!gameManager || finished() || !error_.empty()) return;
    // StartLevel takes an index modulo the number of templates, so an empty list has to end the
    // run before it gets there.
    if (gameManager->levels.empty()) {
        error_ = "The game scene has no level templates to play";
        return;
    }
    const double now = engine::Time::unscaledTime();
    // A different manager means the next level has loaded. The check also holds on the first
    // frame, where level_ is still empty.
    if (gameManager != level_) {
        StartLevel(*gameManager, now);
        // Reporting the last level may have finished the run; StartLevel then returned early and
        // the per-level state is still the old level's.
        if (finished()) return;
    }
    switch (step_) {
        case Step::Playing: {
            // The prompt comes up over the draw screen before anything is drawn: answered first.
            if (!sent_ && ratePrompt_.Tick()) return;
            if (!sent_ && !gameManager->GameEnded()) {
                // Settings are only touched while no drawing is under way, and the drawing waits
                // for as long as they claim the frame.
                if (drawing_.idle() && settingsPlayer_.Tick()) return;
                sent_ = drawing_.Tick();
                if (!drawing_.error().empty()) error_ = drawing_.error();
                if (!sent_) return;
                levelStart_ = now;
                if (!drawing_.summary().empty())
                    engine::Log::Info("Autoplay " + gameManager->levelName() + ": " + drawing_.summary());
            }
            // The boss loot comes up in play: taken or declined, it moves on to the next level by itself.
            if (offers_.Tick()) {
                // An empty ending_ lets the fight be recorded once, though this branch runs on
                // every frame of the offer. If it stays empty, StartLevel writes "boss loot" in
                // its place.
                steering_.LetGo();
                // The boss's loot is offered once the boss is down: the fight is over, and told as it ended.
                if (ending_.empty() && steering_.Ending(*gameManager) == "decisive enemy")
                    ending_ = FightEnding(*gameManager);
                return;
            }
            if (!gameManager->GameEnded()) steering_.Tick(*gameManager, now);
            // Runs on the ending frame too, before the return below, so a coin or block taken at
            // the last moment still counts.
            NoteCoinsPickedUp();
            if (!gameManager->GameEnded()) return;
            steering_.Tick(*gameManager, now);  // lets go of the joystick
            ending_ = FightEnding(*gameManager);
            levelEnd_ = now;
            // Counts consecutive losses across levels: lost, lost, won, lost gives 1, 2, 0, 1.
            // StartLevel leaves it alone for that reason.
            lossesInARow_ = game::LevelDrawPhases::lostLastGame ? lossesInARow_ + 1 : 0;
            resultsBegun_ = false;
            step_ = Step::OnResults;
            return;
        }
        case Step::OnResults: {
            // The chest room and the unlock offer come before the win panel's choices.
            if (chestRoom_.Tick()) {
                // Restarts the pause on every frame the room is open, so secondsOnResults runs
                // from its closing. With the default 1.0, a room last open at 12.0 s lets the
                // results begin at 13.0 s.
                levelEnd_ = now;
                return;
            }
            // Unlike the chest room, an offer does not restart the pause, so the wait below may
            // already be over when it closes.
            if (offers_.Tick() || UnlockProgressRunning()) return;
            if (now - levelEnd_ < settings_.secondsOnResults) return;
            // The choice is made once per level; later frames only tick it on.
            if (!resultsBegun_) {
                const bool won = !game::LevelDrawPhases::lostLastGame;
                // A video is wanted only after a win on an even level number with an ads manager
                // present: level 4 won asks for one, level 5 won or level 4 lost does not.
                const bool wantsVideo = Ads() && won && gameManager->CurrentFakeLevelIndex() % 2 == 0;
                results_.Begin(won, wantsVideo, lossesInARow_, now);
                resultsBegun_ = true;
            }
            results_.Tick(now);
            if (!results_.error().empty()) error_ = results_.error();
            return;
        }
    }
}

// Joins the parts with " | " and leaves out what did not happen, as in "decisive enemy | saved by
// video" when the fight summary is empty.
std::string AutoplayBot::FightEnding(game::GameManager& gameManager) const {
    std::string ending = steering_.Ending(gameManager);
    if (const std::string fight = steering_.FightSummary(gameManager); !fight.empty()) ending += " | " + fight;
    if (steering_.tookSaveMeVideo()) ending += " | saved by video";
    return ending;
}

// The line of the level just left is written once the next one is up, so it holds what leaving paid.
void AutoplayBot::StartLevel(game::GameManager& gameManager, double now) {
    // One reading serves twice: as the old level's final coins and, further down, as the new
    // level's starting coins.
    const int coins = engine::PlayerPrefs::GetInt(game::CurrencyManager::COINS, 0);
    // An empty header_ means no level has been played yet, so the first call skips the report.
    if (!header_.empty()) {
        // Told before offers_.report() is read for the line below.
        offers_.LevelLeft();
        const bool lost = game::LevelDrawPhases::lostLastGame;
        std::string line = header_ + " | " + (lost ? "lost" : "won") + " | " +
                           (ending_.empty() ? "boss loot" : ending_) + CoinsReport() + RewardsReport() +
                           " | coins " + std::to_string(coinsBefore_) + " -> " + std::to_string(coins);
        // results_ is not reset between levels, so resultsBegun_ keeps an earlier level's result
        // out of a line whose level never reached that choice.
        if (resultsBegun_ && !results_.report().empty()) line += " | " + results_.report();
        if (game::SimulatedAdNetwork::shown().interstitials > interstitialsBefore_) line += " | interstitial";
        line += offers_.report() + UnlockedReport();
        if (!ratePrompt_.answered().empty()) line += " | rate prompt: " + ratePrompt_.answered();
        ++levelsPlayed_;
        report_(line);
        // After the last level nothing more is set up; Tick's own check keeps the bot idle from
        // here on.
        if (finished()) return;
    }
    // The real index may run past the template list: index 12 with 10 templates is written as
    // template 2.
    header_ = "level " + std::to_string(gameManager.CurrentFakeLevelIndex()) + " | template " +
              std::to_string(gameManager.CurrentRealLevelIndex() % static_cast<int>(gameManager.levels.size())) +
              " | " + gameManager.levelName();
    // Baselines for the next report. They are replaced only now because the line above still
    // needed the old ones.
    coinsBefore_ = coins;
    interstitialsBefore_ = game::SimulatedAdNetwork::shown().interstitials;
    lockedAtStart_ = LockedItems();
    keysAtStart_ = HeldKeys();
    level_ = &gameManager;
    settingsPlayer_.LevelStarted(gameManager.CurrentFakeLevelIndex());
    levelStart_ = now;
    levelEnd_ = -1;
    step_ = Step::Playing;
    sent_ = false;
    resultsBegun_ = false;
    // The helpers' reports went into the line above, so resetting them any earlier would lose the
    // old level's results.
    drawing_.Reset();
    ratePrompt_.Reset();
    steering_.Reset();
    chestRoom_.Reset();
    offers_.Reset();
    ending_.clear();
    coinsPickedUp_.clear();
    moneyBlocks_.clear();
    // The blocks are listed while still whole, so that NoteCoinsPickedUp can later recognise the
    // ones that went inactive.
    for (game::MoneyBlock* block : engine::FindObjectsOfType<game::MoneyBlock>()) moneyBlocks_.emplace_back(block);
    blocksOpened_ = 0;
}

// A collected coin stays active through its flight to the counter, so one look a frame sees every pickup.
void AutoplayBot::NoteCoinsPickedUp() {
    // The set holds each coin once, however many frames it is seen collected. Its pointers are
    // only counted, not followed.
    for (const game::QuenbyCoin* coin : engine::FindObjectsOfType<game::QuenbyCoin>())
        if (coin->collected()) coinsPickedUp_.insert(coin);
    // A broken block is only deactivated; the level's end leaves it so until the scene goes.
    blocksOpened_ = static_cast<int>(std::count_if(moneyBlocks_.begin(), moneyBlocks_.end(), [](const auto& block) {
        // Counted afresh each frame rather than added up, so a block that stays inactive is not
        // counted twice. Empty references are passed over.
        return block && !block->gameObject().activeInHierarchy();
    }));
}

// Three coins and one block give " | 3 coins picked up | 1 money block opened"; a count of zero
// leaves its part out.
std::string AutoplayBot::CoinsReport() const {
    std::string report;
    const size_t count = coinsPickedUp_.size();
    if (count > 0) report += " | " + std::to_string(count) + (count == 1 ? " coin" : " coins") + " picked up";
    if (blocksOpened_ > 0)
        report += " | " + std::to_string(blocksOpened_) + (blocksOpened_ == 1 ? " money block" : " money blocks") +
                  " opened";
    return report;
}

bool AutoplayBot::UnlockProgressRunning() {
    game::UIManager* screens = game::UIManager::get();
    auto* panel =
        screens ? dynamic_cast<game::KeepOrLooseController*>(screens->keepOrLooseController.get()) : nullptr;
    // Holds the results back until the bar has filled and no offer is coming. A missing or
    // inactive panel gives false, so levels without one are not delayed.
    return panel && panel->gameObject().activeInHierarchy() &&
           (!panel->increaseAnimationCompleted() || panel->OfferComing());
}

std::vector<std::string> AutoplayBot::LockedItems() {
    std::vector<std::string> names;
    game::DrawManager* draw = game::DrawManager::get();
    if (!draw) return names;
    // Without a draw manager the list stays empty, and the level's line then names no unlocked
    // items.
    for (const engine::Ref<engine::GameObject>& list : {draw->colorsPalette, draw->premadeWeaponsPanel}) {
        if (!list) continue;
        for (const game::ShopButton* button : list->GetComponentsInChildren<game::ShopButton>(true)) {
            // Only a money item at price 0 or below is free; an item with another unlock method
            // counts as locked even when its price is 0.
            const bool free = button->unlockMethod == game::Unlock_Type::MONEY && button->price <= 0;
            if (!free && !game::ShopButton::IsUnlockedInStore(button->itemName))
                names.push_back(button->itemName);
        }
    }
    return names;
}

std::string AutoplayBot::UnlockedReport() const {
    std::string unlocked;
    // Asks the store about the names saved at the start, so the draw screen's buttons are not
    // needed again.
    for (const std::string& name : lockedAtStart_)
        if (game::ShopButton::IsUnlockedInStore(name)) unlocked += (unlocked.empty() ? "" : ", ") + name;
    return unlocked.empty() ? "" : " | unlocked " + unlocked;
}

std::string AutoplayBot::RewardsReport() const {
    std::string report;
    const int keys = HeldKeys();
    // Keys are written if there were some at either end: going from 3 to 0 gives "keys 0", while 0
    // to 0 is left out.
    if (keys != 0 || keysAtStart_ != 0) report += " | keys " + std::to_string(keys);
    if (const std::string chests = chestRoom_.Summary(); !chests.empty()) report += " | " + chests;
    return report;
}
