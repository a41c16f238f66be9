#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class Camera;
}

namespace game {

class LevelView;
class QuenbyJoystick;

// The game scene's singleton: picks the level template from the stored counters, owns the end of a level
// and moves between levels by rewriting the counters and reloading the scene.
class GameManager : public engine::Behaviour, public engine::SceneSingleton<GameManager> {
public:
    ENGINE_COMPONENT(GameManager)

    // Key-value store entries.
    static constexpr const char* CURRENT_FAKE_LEVEL = "Current Fake Level";
    static constexpr const char* CURRENT_LEVEL = "Current Level";
    static constexpr const char* REAL_LEVEL = "Real Level";
    static constexpr const char* LEVEL_INDEX_PATCHED = "LevelIndexPatchedV";
    // Highest shown level the counters hold: far beyond any real play, and low enough that their steps
    // (+1 per level, the real counter at up to twice the shown level) never overflow 32 bits.
    static constexpr int32_t kMaxLevel = 1'000'000'000;

    // Wired in the scene; any may be absent.
    engine::Ref<LevelScreens> uIManager;
    engine::Ref<LevelEffects> fxManager;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<LevelDrawPhases> drawManager;
    engine::Ref<LevelCharacters> characterManager;
    engine::Ref<LevelEnemies> enemyManager;
    engine::Ref<LevelBossLoot> bossController;
    engine::Ref<LevelRatePrompt> rateGame;
    engine::Ref<LevelChestRoom> chestSystem;
    engine::Ref<LevelKeyPanel> keyPanelController;
    engine::Ref<LevelCamera> cameraController;
    engine::Ref<QuenbyJoystick> bJoystick;  // the floating joystick

    float originalTimeScale = 1.0f;
    float acceleratedTimeScale = 4.0f;
    float slowTimescale = 0.25f;
    std::vector<engine::Ref<LevelView>> levels;  // templates in play order
    int32_t levelLoop = 0;


    void Awake() override;
    void Update() override;

    void LoadLevel();
    // The copy of the level template being played, or null.
    LevelView* LevelInPlay() const;
    // `level`, built by hand rather than copied from a template, is the level in play.
    void PutInPlay(LevelView& level);
    // Sends the creature into the level (the drawn one, or `reusePrevious` the one kept from the last
    // level): the level hears of it, the boss banner goes, the camera follows the creature, the HUD shows
    // its health and the waves begin.
    void SendCreature(bool reusePrevious);
    void EndGame(bool win);
    // The level was decided: won or lost.
    engine::Event<bool> OnLevelEnded;
    void OnFinishLineReached() { EndGame(true); }
    void TriggerBossLoot();
    void GoToNextLevel(bool dontAddLevels);
    void NextLevelWithoutRestart();
    void GoToPreviousLevel();
    void RestartGame();
    bool IsFirstLoop() const { return levelLoop == 0; }
    // Set by the first EndGame of the scene.
    bool GameEnded() const { return gameEnded; }
    // Set on the first frame.
    bool GameAlreadyStarted() const { return gameAlreadyStarted; }
    // The shown level, the templates advanced over every loop, the template played.
    int32_t CurrentFakeLevelIndex() const { return currentFakeLevelIndex; }
    int32_t CurrentRealLevelIndex() const { return currentRealLevelIndex; }
    int32_t CurrentLevelPrefabIndex() const { return currentLevelPrefabIndex; }
    // The effects count the coins of each bundle they put into the level.
    void CountBundleCoins(int32_t coins) { currentCoinCount += coins; }

    // "Level_" + three-digit shown level + "_r" + template index.
    std::string levelName() const;

    // Template index played at zero-based level `levelsCompleted` by a player who never skipped one:
    // the counters' arithmetic run `levelsCompleted` times from a fresh start.
    struct Counters {
        int32_t currentLevel = 0;  // template index inside the loop
        int32_t realLevel = 0;     // templates advanced, counting skipped template 0s
    };
    static Counters SimulateCompletions(int32_t levelsCompleted, int32_t templateCount);

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    // Brings stored counters outside their range (a damaged or hand-edited store) back into it, saying so.
    static void ClampStoredCounters();
    void ReasignateCorrectIndex();
    engine::Routine ShowResults(bool win);
    // A level won, past the result backdrop: the confetti shower, the chest room first when three keys
    // are held, then (once) the key panel and the win panel.
    void ShowWinResults();
    void ShowWinPanel();
    engine::Routine ShowBossLootAfterDelay();

    // Run-time state.
    engine::Ref<LevelView> currentLevel;
    bool gameEnded = false;
    int32_t currentFakeLevelIndex = 1;
    int32_t currentRealLevelIndex = 0;
    int32_t currentLevelPrefabIndex = 0;
    int32_t currentCoinCount = 0;  // coins the effects have put into the level (bundles)
    bool gameAlreadyStarted = false;
    engine::Stopwatch levelChrono;
    engine::NotCopied<bool> winPanelShown_;
};

}  // namespace game
