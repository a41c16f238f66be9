#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/LevelView.h"
#include "support/TestWorld.h"

// Stands in for every collaborator of the level cycle and records what it is asked, across reloads.
class RecordingCollaborators : public engine::Behaviour,
                               public game::LevelScreens,
                               public game::LevelDrawPhases,
                               public game::LevelEnemies,
                               public game::LevelBossLoot,
                               public game::LevelCharacters,
                               public game::LevelEffects,
                               public game::LevelRatePrompt {
public:
    ENGINE_COMPONENT(RecordingCollaborators)
    static inline std::vector<std::string> calls;

    void Start() override { phase.Restart(); }
    void OnStartGame() override { calls.push_back("OnStartGame"); }
    void FollowCreature(game::LevelFighter&) override { calls.push_back("FollowCreature"); }
    void HideBossLevel() override { calls.push_back("HideBossLevel"); }
    void OnSendCharacter() override { calls.push_back("OnSendCharacter"); }
    game::LevelFighter* SendCharacter(bool reusePrevious) override {
        calls.push_back(reusePrevious ? "SendCharacter(kept)" : "SendCharacter(drawn)");
        return nullptr;
    }
    void ShowResultsPanel(bool win) override {
        calls.push_back(win ? "ShowResultsPanel(win)" : "ShowResultsPanel(loss)");
    }
    void ShowWinPanel() override { calls.push_back("ShowWinPanel"); }
    void ShowBossLevel() override { calls.push_back("ShowBossLevel"); }
    void ActivateFingerTutorial() override { calls.push_back("ActivateFingerTutorial"); }
    void OnEndGame() override {}
    void ShowDamagePanel() override { calls.push_back("ShowDamagePanel"); }
    void HideDamagePanel() override { calls.push_back("HideDamagePanel"); }
    engine::Stopwatch& chrono() override { return phase; }
    void StartEnemyWaves() override { calls.push_back("StartEnemyWaves"); }
    void KillAllEnemies() override { calls.push_back("KillAllEnemies"); }
    int wavesSpawned() const override { return 0; }
    int EnemiesStandingBefore(const engine::Transform&) const override { return 0; }
    int enemiesFallen() const override { return 0; }
    void SetupAndShow() override { calls.push_back("SetupAndShow"); }
    void ShowCelebration(bool win) override {
        calls.push_back(win ? "ShowCelebration(win)" : "ShowCelebration(loss)");
    }
    engine::GameObject* groundDefender() override { return defender.get(); }
    void SetMoveByTransform(bool moveByTransform) override {
        calls.push_back(moveByTransform ? "SetMoveByTransform(true)" : "SetMoveByTransform(false)");
    }
    void OnRewardSeen() override { calls.push_back("OnRewardSeen"); }
    void SaveCurrentDefender() override { calls.push_back("SaveCurrentDefender"); }
    void DestroyPreviousCharacter() override { calls.push_back("DestroyPreviousCharacter"); }
    void MakeFinalConfettiExplosion() override { calls.push_back("MakeFinalConfettiExplosion"); }
    void MakeConfettiShower() override { calls.push_back("MakeConfettiShower"); }
    engine::GameObject* MakeEnergyNova(engine::Vector3) override {
        calls.push_back("MakeEnergyNova");
        return nullptr;
    }
    engine::GameObject* MakeReviveBeam(engine::Vector3) override {
        calls.push_back("MakeReviveBeam");
        return nullptr;
    }
    void Init(int gameOpenCounter) override {
        calls.push_back("Init(" + std::to_string(gameOpenCounter) + ")");
    }

    engine::Stopwatch phase;
    engine::Ref<engine::GameObject> defender;
};

// A game scene (build index 1) with a game manager over `templateCount` level templates named "T0", "T1", …
// and the recording collaborators wired in.
class LevelCycleTest : public ::testing::Test {
protected:
    // `kinds` gives chosen templates their kind (the rest are normal); a bonus template
    // holds three coins.
    void SetUpLevels(int templateCount, std::map<int, game::LevelKind> kinds = {});
    void LoadGame();  // loads (or reloads) the game scene now
    // Processes a reload asked for during the last frame.
    void StepFrame() { test.Step(); }
    game::GameManager& manager() { return *game::GameManager::get(); }
    // Index of the template the current level was copied from.
    int PlayedTemplate();
    int Pref(const char* key, int fallback = -1);
    size_t CountEvents(const std::string& event, const std::string& namePrefix = "");
    size_t CountCalls(const std::string& call);

    RecordingCollaborators& collaborators();

    TestWorld test;
    std::vector<game::LevelView*> templates;
    // Runs while the game scene is built, after the game manager and collaborators exist.
    std::function<void(engine::Scene&, game::GameManager&)> buildExtras;
};
