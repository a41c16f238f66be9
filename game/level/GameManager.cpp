/*
 * Runs the level cycle of the game scene: loading a template, sending the creature, ending the
 * level and moving on. Progress lives in three stored counters, which are clamped and once per
 * version rebuilt before they are read into members on load. Moving between levels rewrites the
 * store and then reloads the scene, so the next manager's Awake picks up the new values. The end
 * of a level goes from EndGame through a delayed coroutine to the result panel and, for a win, the
 * chest room and the win panel. Scene collaborators are null-checked before use, as any may be
 * absent.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/QuenbyUtilities.h"
#include "game/level/LevelView.h"
#include "services/AnalyticsOrLog.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/BrannockSDK/CrossPromo.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr int32_t CHEST_ROOM_KEYS = 3;
constexpr const char* CURRENT_KEYS = "CurrentKeys";

// Division and remainder with the sign of the dividend, as the stored counters were always computed.
int32_t Mod(int32_t value, int32_t divisor) { return value % divisor; }

// Stream formatting drops trailing zeros: 12.5 gives "12.5", where std::to_string would give
// "12.500000".
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

}  // namespace

// With 3 templates and 7 completions, 4 fall after the first loop: current is 1 + 4 % 2 = 1 and
// real is 7 + 1 + 4 / 2 = 10. The two agree, as 10 % 3 is also 1.
GameManager::Counters GameManager::SimulateCompletions(int32_t levelsCompleted, int32_t templateCount) {
    // The first loop plays every template once; each later loop skips template 0, so it is one template
    // shorter and the real counter steps over it. In closed form, so that any stored level repairs at once.
    const int64_t completed = std::max(0, levelsCompleted);
    // The sums are done in 64 bits because twice a large completed count does not fit in 32; the
    // result is capped on return.
    const int64_t count = templateCount;
    if (count <= 0) return {};
    if (completed < count) return {static_cast<int32_t>(completed), static_cast<int32_t>(completed)};
    int64_t current = 1;
    int64_t real = 2 * completed;  // a single template: every completion wraps
    // Later loops are count - 1 long, which for a single template would mean dividing by zero.
    if (count > 1) {
        const int64_t intoLaterLoops = completed - count;
        current = 1 + intoLaterLoops % (count - 1);
        real = completed + 1 + intoLaterLoops / (count - 1);
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return {static_cast<int32_t>(current), static_cast<int32_t>(std::min(real, kMax))};
}

void GameManager::Awake() {
    BecomeSingleton();
    originalTimeScale = engine::Time::timeScale();
    LoadLevel();
    // Started after LoadLevel, so the level's time leaves out the loading done here.
    levelChrono.Restart();
}

void GameManager::Update() {
    if (!gameAlreadyStarted) {
        gameAlreadyStarted = true;
        if (uIManager) uIManager->OnStartGame();
    }
}

void GameManager::LoadLevel() {
    const int32_t templateCount = static_cast<int32_t>(levels.size());
    if (templateCount == 0) {
        // Every counter is taken modulo the template count, so there is nothing sensible to play.
        engine::Log::Error("GameManager: the level list is empty; no level can be loaded");
        return;
    }
    // Must come first: both the rebuild and the reads below work from the stored values.
    ClampStoredCounters();
    ReasignateCorrectIndex();
    currentFakeLevelIndex = PlayerPrefs::GetInt(CURRENT_FAKE_LEVEL, 1);
    currentRealLevelIndex = PlayerPrefs::GetInt(REAL_LEVEL, 0);
    levelLoop = currentRealLevelIndex / templateCount;
    currentLevelPrefabIndex = Mod(PlayerPrefs::GetInt(CURRENT_LEVEL, 0), templateCount);
    // A wrap onto template 0 after the first loop moves on to template 1. With 3 templates,
    // finishing template 2 stores 3 and 3; here 3 % 3 is 0 and the loop is 1, so 1 and 4 are
    // stored and played. Storing the step matters, since the next completion counts on from it.
    if (currentLevelPrefabIndex <= 0 && levelLoop >= 1) {
        PlayerPrefs::SetInt(CURRENT_LEVEL, 1);
        PlayerPrefs::SetInt(REAL_LEVEL, currentRealLevelIndex + 1);
        currentLevelPrefabIndex = 1;
        currentRealLevelIndex += 1;
    }

    // A negative stored counter (hand-edited store) would index before the list.
    const int32_t templateIndex = (Mod(currentRealLevelIndex, templateCount) + templateCount) % templateCount;
    // The template is chosen by the real counter; currentLevelPrefabIndex serves for names and for
    // the next step. If the entry is null, currentLevel stays null and SendCreature passes over
    // the level.
    if (LevelView* level = levels[templateIndex].get()) {
        currentLevel = engine::Instantiate(*level);
    } else {
        engine::Log::Error("GameManager: level template " + std::to_string(templateIndex) + " is missing");
    }

    if (ServicesManager* services = ServicesManager::get())
        if (MaxAdsManager* ads = services->adsManager.get()) ads->ShowBannerIfNeeded(currentFakeLevelIndex);
    if (rateGame) rateGame->Init(currentFakeLevelIndex);
}

LevelView* GameManager::LevelInPlay() const { return currentLevel.get(); }

void GameManager::PutInPlay(LevelView& level) { currentLevel = &level; }

// The level is told and the boss banner hidden even if no creature comes of it; the camera, HUD
// and waves need one.
void GameManager::SendCreature(bool reusePrevious) {
    if (LevelView* level = currentLevel.get()) {
        level->OnCharacterSend();
        if (level->kind == LevelKind::BOSS && uIManager) uIManager->HideBossLevel();
    }
    LevelFighter* creature = characterManager ? characterManager->SendCharacter(reusePrevious) : nullptr;
    if (!creature) return;
    // Asked only after SendCharacter, as there is no defender before one is sent.
    if (engine::GameObject* body = characterManager->groundDefender(); body && cameraController)
        cameraController->SwapToPlaygroundCamera(body->transform());
    if (uIManager) {
        uIManager->FollowCreature(*creature);
        uIManager->OnSendCharacter();
    }
    if (enemyManager) enemyManager->StartEnemyWaves();
}

void GameManager::ClampStoredCounters() {
    struct Range {
        const char* key;
        int32_t lowest, highest;
    };
    const Range ranges[] = {
        {CURRENT_FAKE_LEVEL, 1, kMaxLevel}, {CURRENT_LEVEL, 0, kMaxLevel}, {REAL_LEVEL, 0, 2 * kMaxLevel}};
    std::string changes;
    for (const Range& range : ranges) {
        // An absent key stays absent, so a fresh store logs no error and LoadLevel's defaults of
        // 1, 0 and 0 apply.
        if (!PlayerPrefs::HasKey(range.key)) continue;
        const int32_t stored = PlayerPrefs::GetInt(range.key);
        const int32_t kept = std::clamp(stored, range.lowest, range.highest);
        if (kept == stored) continue;
        PlayerPrefs::SetInt(range.key, kept);
        changes += std::string(changes.empty() ? "" : ", ") + "\"" + range.key + "\" " +
                   std::to_string(stored) + " (kept as " + std::to_string(kept) + ")";
    }
    if (!changes.empty()) engine::Log::Error("GameManager: stored level counters out of range: " + changes);
}

// Rebuilds the two hidden counters from the shown level, which is taken as the truth. The flag's
// key holds the application version, so this happens once for each version and uses that version's
// template count.
void GameManager::ReasignateCorrectIndex() {
    const std::string key = LEVEL_INDEX_PATCHED + engine::Application::version();
    if (PlayerPrefs::GetString(key, "No") == "Yes") return;
    PlayerPrefs::SetString(key, "Yes");
    engine::Log::Info("[BCHECK] OLD Indexes: " + std::to_string(PlayerPrefs::GetInt(CURRENT_FAKE_LEVEL, 1)) +
                      " | R_" + std::to_string(PlayerPrefs::GetInt(CURRENT_LEVEL, 0)) + " | " +
                      std::to_string(PlayerPrefs::GetInt(REAL_LEVEL, 0)));
    const int32_t fakeLevel = PlayerPrefs::GetInt(CURRENT_FAKE_LEVEL, 1);
    currentFakeLevelIndex = fakeLevel;
    const int32_t templateCount = static_cast<int32_t>(levels.size());
    // Shown levels start at 1, so level 8 means 7 completions; with 3 templates that stores
    // current 1 and real 10.
    const Counters counters = SimulateCompletions(std::max(0, fakeLevel - 1), templateCount);
    PlayerPrefs::SetInt(CURRENT_LEVEL, counters.currentLevel);
    PlayerPrefs::SetInt(REAL_LEVEL, counters.realLevel);
    engine::Log::Info("[BCHECK] Fixed Indexes: " + std::to_string(std::max(0, fakeLevel - 1)) + " | R_" +
                      std::to_string(counters.currentLevel) + " | " + std::to_string(counters.realLevel));
}

std::string GameManager::levelName() const {
    return "Level_" + QuenbyUtilities::Zerotize(currentFakeLevelIndex) + "_r" +
           std::to_string(currentLevelPrefabIndex);
}

// The first call decides the outcome; a later one is dropped even if it says the opposite.
void GameManager::EndGame(bool win) {
    if (gameEnded) return;
    // Set first: the kill-all below can end a second decisive enemy, whose death asks for the end again.
    gameEnded = true;
    // The same text as levelName() without its "Level_", which the event name below adds itself.
    const std::string tail =
        QuenbyUtilities::Zerotize(currentFakeLevelIndex) + "_r" + std::to_string(currentLevelPrefabIndex);
    if (win) {
        engine::Haptics::Play(engine::HapticType::Success);
        AnalyticsOrLog::LevelPassed(levelName());
        LevelDrawPhases::lostLastGame = false;
        if (enemyManager) enemyManager->KillAllEnemies();
    } else {
        engine::Haptics::Play(engine::HapticType::Failure);
        LevelDrawPhases::lostLastGame = true;
        AnalyticsOrLog::LevelFailed(levelName());
    }

    OnLevelEnded.Invoke(win);
    if (drawManager) {
        engine::Stopwatch& chrono = drawManager->chrono();
        chrono.Stop();
        const double seconds = chrono.elapsedSeconds();
        const std::string phase = "playing";
        engine::Log::Info("Spent time on phase " + phase + ": " + Seconds(seconds));
        // Both limits must hold: level 40 at 89 seconds is sent, while level 41 or a full 90
        // seconds is only logged.
        if (seconds < 90.0 && currentFakeLevelIndex <= 40) {
            BrannockSDK::Analytics::CustomEvent("GlobalTimeSpent:" + phase, static_cast<float>(seconds));
            BrannockSDK::Analytics::CustomEvent("TimeSpent:" + phase + ":Level_" + tail,
                                                static_cast<float>(seconds));
        }
    }

    if (uIManager) uIManager->OnEndGame();
    StartCoroutine(ShowResults(win));
    if (characterManager) characterManager->ShowCelebration(win);
}

engine::Routine GameManager::ShowResults(bool win) {
    if (win && fxManager) fxManager->MakeFinalConfettiExplosion();
    // Real time, so a slowed or quickened time scale does not change the half second.
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (!uIManager) co_return;
    uIManager->ShowResultsPanel(win);
    if (win) ShowWinResults();
}

void GameManager::ShowWinResults() {
    if (fxManager) fxManager->MakeConfettiShower();
    // Without a chest room in the scene the keys wait for a level that has one.
    if (PlayerPrefs::GetInt(CURRENT_KEYS, 0) < CHEST_ROOM_KEYS || !chestSystem) {
        ShowWinPanel();
        return;
    }
    BrannockSDK::CrossPromo::HideSquare();
    // The room may close after this manager is gone, so the callback holds a Ref and tests it
    // instead of capturing a bare pointer.
    engine::Ref<GameManager> self(this);
    chestSystem->OpenPanel([self] {
        if (self) self->ShowWinPanel();
    });
}

void GameManager::ShowWinPanel() {
    // The close callback could run more than once; the panels are set up only the first time.
    if (winPanelShown_) return;
    winPanelShown_ = true;
    if (keyPanelController) keyPanelController->SetKeys();
    if (uIManager) uIManager->ShowWinPanel();
}

// Does not end the level itself: that is left to the loot panel, or to EndGame below when there is
// none.
void GameManager::TriggerBossLoot() {
    if (enemyManager) enemyManager->KillAllEnemies();
    StartCoroutine(ShowBossLootAfterDelay());
}

engine::Routine GameManager::ShowBossLootAfterDelay() {
    co_await engine::WaitForSeconds{0.5f};
    // Without a loot panel to close it, the boss level ends as won here rather than never.
    if (bossController)
        bossController->SetupAndShow();
    else
        EndGame(true);
}

// Counts from the members, not the store, so a second call in the same scene writes the same
// values again. The members keep describing the level just played.
void GameManager::NextLevelWithoutRestart() {
    // May equal the template count; LoadLevel takes the remainder.
    PlayerPrefs::SetInt(CURRENT_LEVEL, currentLevelPrefabIndex + 1);
    // At the highest level the shown counter stays: play goes on there rather than out of range.
    PlayerPrefs::SetInt(CURRENT_FAKE_LEVEL, std::min(currentFakeLevelIndex + 1, kMaxLevel));
    PlayerPrefs::SetInt(REAL_LEVEL, std::min(currentRealLevelIndex + 1, 2 * kMaxLevel));
}

void GameManager::GoToNextLevel(bool dontAddLevels) {
    if (!dontAddLevels) NextLevelWithoutRestart();
    levelChrono.Stop();
    const double seconds = levelChrono.elapsedSeconds();
    if (seconds < 200.0) {
        // Still names the finished level, since advancing changed only the store.
        const std::string name = "TotalLevelTime:" + levelName();
        AnalyticsOrLog::CustomEvent(name, static_cast<float>(seconds), name + " " + Seconds(seconds));
    }
    RestartGame();
}

void GameManager::GoToPreviousLevel() {
    // The hidden counters are rebuilt from the shown level as the repair does: stepping them back one by
    // one would replay the same template, or template 0 across a loop's wrap.
    const int32_t previous = std::max(1, currentFakeLevelIndex - 1);
    const int32_t templateCount = static_cast<int32_t>(levels.size());
    // From shown level 4 of 3 templates, two completions give 2 and 2, so template 2 is played
    // again. At level 1 the result is level 1 once more.
    const Counters counters =
        templateCount > 0 ? SimulateCompletions(previous - 1, templateCount) : Counters{};
    currentLevelPrefabIndex = counters.currentLevel;
    PlayerPrefs::SetInt(CURRENT_LEVEL, counters.currentLevel);
    PlayerPrefs::SetInt(CURRENT_FAKE_LEVEL, previous);
    PlayerPrefs::SetInt(REAL_LEVEL, counters.realLevel);
    RestartGame();
}

// Counters must be stored before this call, because the reloaded scene reads them afresh.
void GameManager::RestartGame() {
    engine::SceneManager& scenes = engine::SceneManager::get();
    // A failure is logged and the level goes on as it is.
    static_cast<void>(scenes.LoadScene(scenes.GetActiveScene().buildIndex()));
}

}  // namespace game
