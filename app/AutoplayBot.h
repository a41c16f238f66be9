#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ChestRoomPlayer.h"
#include "DrawingPlayer.h"
#include "OfferPlayer.h"
#include "RatePromptAnswerer.h"
#include "ResultsPlayer.h"
#include "SettingsPlayer.h"
#include "SteeringPlayer.h"
#include "engine/core/Ref.h"

namespace game {
class GameManager;
class MoneyBlock;
class QuenbyCoin;
}  // namespace game

// Plays the game without a player: draws a creature (and a weapon where asked) through the draw screen,
// sends it in and steers it with the joystick toward the finish, letting go now and then so it shoots,
// waits for the results, opens the chests of the chest room when it comes up, takes or declines the
// weapon offers (boss loot, unlock progress) as the scripted ads allow, answers the result screen through
// its buttons (the multiplied reward on every second level), and reports one line per level, once the next
// one has loaded, with how it ended, the coins its creature picked up and the money blocks it opened, the
// keys held and chests opened where there were any, the coins held before and after and the shop items it
// unlocked. A rate prompt is answered as the settings say before anything else is touched.
class AutoplayBot {
public:
    struct Settings {
        SteeringPlayer::Settings steering{};
        double secondsOnResults = 1.0;  // after the end, before going on (the results wait is 0.5 s)
        int levels = 5;
        uint64_t seed = 1;       // what the bot draws follows it
        bool replaying = false;  // the frames play recorded input, not the bot's
        RatePromptAnswerer::Answer rate = RatePromptAnswerer::Answer::Later;  // keeps play going
    };
    using Report = std::function<void(const std::string& line)>;

    AutoplayBot(Settings settings, Report report);
    // Called once per frame, after the world stepped.
    void Tick();
    bool finished() const { return levelsPlayed_ >= settings_.levels; }
    // Why the run cannot go on (a game scene without level templates), or empty.
    const std::string& error() const { return error_; }

private:
    enum class Step { Playing, OnResults };

    // How the level ended and how its fight went, for its line.
    std::string FightEnding(game::GameManager& gameManager) const;
    void StartLevel(game::GameManager& gameManager, double now);
    std::string RewardsReport() const;
    // Item names of the shop's locked items that are not free, from the draw screen's buttons.
    static std::vector<std::string> LockedItems();
    std::string UnlockedReport() const;
    // The unlock-progress bar of a won keep-or-lose level is filling, or its offer is on the way.
    static bool UnlockProgressRunning();
    void NoteCoinsPickedUp();
    std::string CoinsReport() const;

    Settings settings_;
    Report report_;
    // The game manager of the level being played; a reload makes a new one, possibly at the same address.
    engine::Ref<game::GameManager> level_;
    double levelStart_ = 0;  // when the creature was sent (at once where there is nothing to draw)
    bool sent_ = false;
    DrawingPlayer drawing_;
    RatePromptAnswerer ratePrompt_;
    SettingsPlayer settingsPlayer_;
    SteeringPlayer steering_;
    ChestRoomPlayer chestRoom_;
    int keysAtStart_ = 0;
    OfferPlayer offers_;
    std::string header_;  // "level N | template T | name", read when the level began
    std::vector<std::string> lockedAtStart_;
    std::string ending_;  // how the level ended, read when it did
    std::set<const game::QuenbyCoin*> coinsPickedUp_;  // this level's; a collected coin lives on, inactive
    std::vector<engine::Ref<game::MoneyBlock>> moneyBlocks_;  // this level's, as it began
    int blocksOpened_ = 0;
    double levelEnd_ = -1;
    int levelsPlayed_ = 0;
    Step step_ = Step::Playing;
    ResultsPlayer results_;
    bool resultsBegun_ = false;  // the result screen's choice is under way (after any chest room or offer)
    int coinsBefore_ = 0;
    int interstitialsBefore_ = 0;
    int lossesInARow_ = 0;
    std::string error_;
};
