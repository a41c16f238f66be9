#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "LevelCycleFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/level/BossLevelView.h"
#include "game/level/DeveloperShortcuts.h"
#include "game/rewards/QuenbyCoin.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/ServicesManager.h"

using engine::PlayerPrefs;
using game::GameManager;

namespace {
void Win(GameManager& manager) {
    manager.EndGame(true);
    manager.GoToNextLevel(false);
}
}  // namespace

TEST_F(LevelCycleTest, TenTemplatesPlayTheFirstOnlyOnceThenLoopFromOne) {
    SetUpLevels(10);
    LoadGame();
    const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    for (size_t level = 1; level <= expected.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(manager().CurrentFakeLevelIndex(), static_cast<int>(level));
        EXPECT_EQ(PlayedTemplate(), expected[level - 1]);
        EXPECT_EQ(manager().IsFirstLoop(), level <= 10);
        if (level == 11) {
            EXPECT_EQ(manager().levelName(), "Level_011_r1");
        }
        if (level == 20) {
            EXPECT_EQ(Pref(GameManager::REAL_LEVEL), 21);
        }
        Win(manager());
        StepFrame();
    }
}

// The repair and the level bar replay the counters without playing; they must land where play does.
class CompletionArithmetic : public LevelCycleTest, public ::testing::WithParamInterface<int> {};

TEST_P(CompletionArithmetic, MatchesTheCountersThatPlayReaches) {
    const int templates = GetParam();
    SetUpLevels(templates);
    LoadGame();
    for (int completed = 0; completed <= 3 * templates + 2; ++completed) {
        SCOPED_TRACE("after " + std::to_string(completed) + " levels");
        const GameManager::Counters counters = GameManager::SimulateCompletions(completed, templates);
        EXPECT_EQ(counters.currentLevel, manager().CurrentLevelPrefabIndex());
        EXPECT_EQ(counters.realLevel, manager().CurrentRealLevelIndex());
        Win(manager());
        StepFrame();
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, CompletionArithmetic, ::testing::Values(1, 2, 3, 10),
                         [](const auto& info) { return std::to_string(info.param) + "templates"; });

TEST(CompletionArithmetic, AnyStoredLevelIsRepairedAtOnceWithinTheCounterRange) {
    // Ten templates: 10 completions play the first loop, then loops of nine: 1e9 − 10 = 111111110 × 9.
    const GameManager::Counters far = GameManager::SimulateCompletions(1'000'000'000, 10);
    EXPECT_EQ(far.currentLevel, 1);
    EXPECT_EQ(far.realLevel, 1'000'000'000 + 1 + 111'111'110);
    const GameManager::Counters single = GameManager::SimulateCompletions(2'000'000'000, 1);
    EXPECT_EQ(single.realLevel, std::numeric_limits<int32_t>::max()) << "kept in range, not wrapped";
}

TEST_F(LevelCycleTest, FirstLaunchMarksTheVersionAndPlaysTemplateZero) {
    SetUpLevels(10);
    LoadGame();
    EXPECT_EQ(PlayerPrefs::GetString("LevelIndexPatchedV" + engine::Application::version()), "Yes");
    EXPECT_EQ(Pref(GameManager::CURRENT_LEVEL), 0);
    EXPECT_EQ(Pref(GameManager::REAL_LEVEL), 0);
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), 1);
    EXPECT_EQ(PlayedTemplate(), 0);
}

TEST_F(LevelCycleTest, RepairRebuildsHiddenCountersFromTheShownLevelOncePerVersion) {
    SetUpLevels(10);
    PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 25);
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 99);
    PlayerPrefs::SetInt(GameManager::REAL_LEVEL, 3);
    LoadGame();
    EXPECT_EQ(Pref(GameManager::CURRENT_LEVEL), 6);
    EXPECT_EQ(Pref(GameManager::REAL_LEVEL), 26);
    EXPECT_EQ(PlayedTemplate(), 6);
    EXPECT_TRUE(engine::Log::Contains("[BCHECK] OLD Indexes: 25 | R_99 | 3"));
    EXPECT_TRUE(engine::Log::Contains("[BCHECK] Fixed Indexes: "));
    EXPECT_EQ(CountCalls("Init(25)"), 1u) << "the rate prompt is given the shown level";

    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 7);
    PlayerPrefs::SetInt(GameManager::REAL_LEVEL, 27);
    LoadGame();
    EXPECT_EQ(PlayedTemplate(), 7) << "the repair ran a second time for the same version";
}

// Counters from a damaged or hand-edited store: brought into range with one line, and the next level
// counts on from there without wrapping.
struct StoredCountersCase {
    const char* name;
    int32_t fakeLevel, currentLevel, realLevel;
    int32_t expectedFakeLevel;
    bool repaired;
};

class StoredCounters : public LevelCycleTest, public ::testing::WithParamInterface<StoredCountersCase> {};

TEST_P(StoredCounters, OutOfRangeAreClampedAndPlayGoesOn) {
    const StoredCountersCase& c = GetParam();
    SetUpLevels(10);
    PlayerPrefs::SetString(GameManager::LEVEL_INDEX_PATCHED + engine::Application::version(), "Yes");
    PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, c.fakeLevel);
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, c.currentLevel);
    PlayerPrefs::SetInt(GameManager::REAL_LEVEL, c.realLevel);
    LoadGame();
    EXPECT_EQ(engine::Log::Count("stored level counters out of range"), c.repaired ? 1u : 0u);
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), c.expectedFakeLevel);
    EXPECT_GE(manager().CurrentLevelPrefabIndex(), 0);
    EXPECT_GE(manager().CurrentRealLevelIndex(), 0);
    EXPECT_EQ(manager().levelName().find('-'), std::string::npos) << manager().levelName();
    Win(manager());
    StepFrame();
    EXPECT_EQ(Pref(GameManager::CURRENT_FAKE_LEVEL),
              std::min(c.expectedFakeLevel + 1, GameManager::kMaxLevel));
    EXPECT_EQ(engine::Log::Count("stored level counters out of range"), c.repaired ? 1u : 0u) << "said once";
    EXPECT_GT(Pref(GameManager::CURRENT_LEVEL), 0);
    EXPECT_GT(Pref(GameManager::REAL_LEVEL), 0);
}

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredCounters,
    ::testing::Values(StoredCountersCase{"InRange", 7, 6, 6, 7, false},
                      StoredCountersCase{"LargestInt", kMaxInt, 3, 5, GameManager::kMaxLevel, true},
                      StoredCountersCase{"Negative", -5, 0, 0, 1, true},
                      StoredCountersCase{"SmallestInt", kMinInt, 0, 0, 1, true},
                      StoredCountersCase{"HiddenCountersNegative", 3, -4, -9, 3, true},
                      StoredCountersCase{"HiddenCountersLargest", 3, kMaxInt, kMaxInt, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCycleTest, EndGameRunsOncePerScene) {
    SetUpLevels(3);
    LoadGame();
    manager().EndGame(true);
    manager().EndGame(false);
    EXPECT_TRUE(manager().GameEnded());
    EXPECT_FALSE(game::LevelDrawPhases::lostLastGame);
    EXPECT_EQ(CountEvents("LevelPassed", "Level_001_r0"), 1u);
    EXPECT_EQ(CountEvents("LevelFailed"), 0u);
    EXPECT_EQ(CountCalls("ShowCelebration(win)"), 1u);
    EXPECT_EQ(CountCalls("ShowCelebration(loss)"), 0u);
    EXPECT_EQ(CountCalls("KillAllEnemies"), 1u);
    EXPECT_EQ(CountCalls("MakeFinalConfettiExplosion"), 1u);
    ASSERT_EQ(engine::Haptics::played().size(), 1u);
    EXPECT_EQ(engine::Haptics::played().front().type, engine::HapticType::Success);
}

TEST_F(LevelCycleTest, ResultsShowAfterHalfASecondOfRealTimeEvenWhenPaused) {
    SetUpLevels(3);
    LoadGame();
    engine::Time::SetTimeScale(0);
    manager().EndGame(false);
    test.Advance(0.4f);
    EXPECT_EQ(CountCalls("ShowResultsPanel(loss)"), 0u);
    test.Advance(0.2f);
    EXPECT_EQ(CountCalls("ShowResultsPanel(loss)"), 1u);
    EXPECT_TRUE(game::LevelDrawPhases::lostLastGame);
    EXPECT_EQ(CountEvents("LevelFailed", "Level_001_r0"), 1u);
    ASSERT_TRUE(engine::Haptics::last());
    EXPECT_EQ(engine::Haptics::last()->type, engine::HapticType::Failure);
    engine::Time::SetTimeScale(1);
}

TEST_F(LevelCycleTest, LossKeepsTheCountersAndTheRetryPlaysTheSameTemplate) {
    SetUpLevels(5);
    LoadGame();
    Win(manager());
    StepFrame();
    manager().EndGame(false);
    manager().RestartGame();
    StepFrame();
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), 2);
    EXPECT_EQ(PlayedTemplate(), 1);
    EXPECT_EQ(Pref(GameManager::CURRENT_FAKE_LEVEL), 2);
}

struct TimeSpentCase {
    float phaseSeconds;
    int fakeLevel;
    bool sent;
};

class TimeSpentEvents : public LevelCycleTest, public ::testing::WithParamInterface<TimeSpentCase> {};

TEST_P(TimeSpentEvents, AreSentOnlyForShortPhasesOfEarlyLevels) {
    const TimeSpentCase c = GetParam();
    SetUpLevels(50);
    PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, c.fakeLevel);
    LoadGame();
    test.Advance(c.phaseSeconds);
    manager().EndGame(true);
    EXPECT_EQ(CountEvents("CustomEvent", "GlobalTimeSpent:playing"), c.sent ? 1u : 0u);
    EXPECT_EQ(CountEvents("CustomEvent", "TimeSpent:playing:" + manager().levelName()), c.sent ? 1u : 0u);
    EXPECT_TRUE(engine::Log::Contains("Spent time on phase playing: "));
}

INSTANTIATE_TEST_SUITE_P(Thresholds, TimeSpentEvents,
                         ::testing::Values(TimeSpentCase{95, 5, false}, TimeSpentCase{89, 40, true},
                                           TimeSpentCase{10, 41, false}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.phaseSeconds)) + "sAtLevel" +
                                    std::to_string(info.param.fakeLevel);
                         });

TEST_F(LevelCycleTest, TotalLevelTimeIsSentBelowTwoHundredSeconds) {
    SetUpLevels(3);
    LoadGame();
    test.Advance(10);
    Win(manager());
    StepFrame();
    EXPECT_EQ(CountEvents("CustomEvent", "TotalLevelTime:Level_001_r0"), 1u);
    test.Advance(201);
    Win(manager());
    StepFrame();
    EXPECT_EQ(CountEvents("CustomEvent", "TotalLevelTime:Level_002_r1"), 0u);
}

TEST_F(LevelCycleTest, AnalyticsSwitchedOffBecomeLogLinesButTimeSpentIsStillSent) {
    SetUpLevels(3);
    game::GameSettings& settings = game::ServicesManager::GameSettings();
    settings.sendAnalyticsEvents = false;
    LoadGame();
    test.Advance(5);
    Win(manager());
    StepFrame();
    manager().EndGame(false);
    settings.sendAnalyticsEvents = true;
    EXPECT_EQ(CountEvents("LevelPassed"), 0u);
    EXPECT_EQ(CountEvents("LevelFailed"), 0u);
    EXPECT_TRUE(engine::Log::Contains("<b>[Tarn Events] </b>Completed: Level_001_r0"));
    EXPECT_TRUE(engine::Log::Contains("<b>[Tarn Events] </b>TotalLevelTime:Level_001_r0 "));
    EXPECT_TRUE(engine::Log::Contains("<b>[Tarn Events] </b>Failed: Level_002_r1"));
    EXPECT_EQ(CountEvents("CustomEvent", "GlobalTimeSpent:playing"), 2u);
}

TEST_F(LevelCycleTest, NextWithoutRestartOnlyWritesAndNextWithoutAddingOnlyReloads) {
    SetUpLevels(5);
    LoadGame();
    engine::Ref<GameManager> first = &manager();
    manager().NextLevelWithoutRestart();
    StepFrame();
    EXPECT_TRUE(first) << "no reload";
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), 1) << "the in-memory counters stay";
    EXPECT_EQ(Pref(GameManager::CURRENT_FAKE_LEVEL), 2);
    EXPECT_EQ(Pref(GameManager::CURRENT_LEVEL), 1);
    EXPECT_EQ(Pref(GameManager::REAL_LEVEL), 1);

    manager().GoToNextLevel(true);
    StepFrame();
    EXPECT_FALSE(first) << "the scene was reloaded";
    EXPECT_EQ(Pref(GameManager::CURRENT_FAKE_LEVEL), 2) << "nothing more was added";
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), 2);
    EXPECT_EQ(PlayedTemplate(), 1);
    EXPECT_EQ(CountEvents("CustomEvent", "TotalLevelTime:Level_001_r0"), 1u);
}

TEST_F(LevelCycleTest, ABossLevelAnnouncesItselfWhenItStarts) {
    SetUpLevels(1);
    auto& boss =
        *engine::GameObject::Create("Boss", test.world().templates())->AddComponent<game::BossLevelView>();
    templates.push_back(&boss);
    PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 2);
    LoadGame();
    ASSERT_EQ(PlayedTemplate(), 1);
    EXPECT_EQ(manager().LevelInPlay()->kind, game::LevelKind::BOSS);
    EXPECT_EQ(CountCalls("ShowBossLevel"), 1u);

    manager().GoToPreviousLevel();
    StepFrame();
    ASSERT_EQ(PlayedTemplate(), 0);
    EXPECT_EQ(CountCalls("ShowBossLevel"), 1u) << "a normal level is not announced";
}

struct StepBackCase {
    int fromLevel;
    int currentLevel;  // stored hidden counters of the level stepped back to
    int realLevel;
};

class SteppingBack : public LevelCycleTest, public ::testing::WithParamInterface<StepBackCase> {};

TEST_P(SteppingBack, PlaysThePreviousLevelsOwnTemplate) {
    const StepBackCase c = GetParam();
    SetUpLevels(10);
    PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, c.fromLevel);
    LoadGame();
    manager().GoToPreviousLevel();
    StepFrame();
    const int shown = std::max(1, c.fromLevel - 1);
    EXPECT_EQ(Pref(GameManager::CURRENT_FAKE_LEVEL), shown);
    EXPECT_EQ(Pref(GameManager::CURRENT_LEVEL), c.currentLevel);
    EXPECT_EQ(Pref(GameManager::REAL_LEVEL), c.realLevel);
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), shown);
    EXPECT_EQ(PlayedTemplate(), c.currentLevel);
    EXPECT_EQ(manager().CurrentLevelPrefabIndex(), c.currentLevel);
}

// Ten templates: level 10 plays template 9, level 11 template 1, level 12 template 2 ("Real Level" 12).
INSTANTIATE_TEST_SUITE_P(Levels, SteppingBack,
                         ::testing::Values(StepBackCase{1, 0, 0}, StepBackCase{3, 1, 1},
                                           StepBackCase{11, 9, 9}, StepBackCase{13, 2, 12}),
                         [](const auto& info) { return "fromLevel" + std::to_string(info.param.fromLevel); });

TEST_F(LevelCycleTest, StartNotifiesTheScreensOnceOnTheFirstFrame) {
    SetUpLevels(3);
    LoadGame();
    test.Advance(0.5f);
    EXPECT_TRUE(manager().GameAlreadyStarted());
    EXPECT_EQ(CountCalls("OnStartGame"), 1u);
}

TEST_F(LevelCycleTest, BossLootShowsHalfASecondOfGameTimeAfterTheEnemiesDie) {
    SetUpLevels(3);
    LoadGame();
    manager().TriggerBossLoot();
    EXPECT_EQ(CountCalls("KillAllEnemies"), 1u);
    test.Advance(0.4f);
    EXPECT_EQ(CountCalls("SetupAndShow"), 0u);
    test.Advance(0.2f);
    EXPECT_EQ(CountCalls("SetupAndShow"), 1u);
    EXPECT_FALSE(manager().GameEnded()) << "the loot panel ends the level when it closes";
}

TEST_F(LevelCycleTest, BonusLevelCoinsCanBeCollectedOnTheFirstAttemptOnly) {
    // Three templates: levels 2 and 4 both play the bonus template 1.
    SetUpLevels(3, {{1, game::LevelKind::BONUS}});
    PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 2);
    LoadGame();
    auto coins = [&] {
        return manager().LevelInPlay()->gameObject().GetComponentsInChildren<game::QuenbyCoin>().size();
    };
    EXPECT_EQ(coins(), 3u);
    manager().LevelInPlay()->OnCharacterSend();
    EXPECT_EQ(Pref("BonusLevelPlayed"), 2);
    manager().EndGame(false);
    manager().RestartGame();
    StepFrame();
    StepFrame();
    EXPECT_EQ(coins(), 0u);

    for (int level = 2; level < 4; ++level) {
        Win(manager());
        StepFrame();
    }
    StepFrame();
    ASSERT_EQ(PlayedTemplate(), 1);
    EXPECT_EQ(coins(), 3u) << "the same bonus template at a later level has its coins back";
}

TEST_F(LevelCycleTest, AnEmptyLevelListIsReportedNotDividedBy) {
    SetUpLevels(0);
    LoadGame();
    EXPECT_TRUE(engine::Log::Contains("the level list is empty"));
    EXPECT_FALSE(manager().LevelInPlay());
}

TEST_F(LevelCycleTest, DeveloperKeysMoveBetweenLevelsAndFinishThem) {
    buildExtras = [](engine::Scene&, GameManager& manager) {
        manager.gameObject().AddComponent<game::DeveloperShortcuts>();
    };
    SetUpLevels(5);
    LoadGame();
    auto press = [&](engine::KeyCode key) {
        engine::Input::queue().TapKey(key);
        test.Step();
        test.Step();
    };
    press(engine::KeyCode::N);
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), 2);
    press(engine::KeyCode::N);
    press(engine::KeyCode::P);
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), 2);
    press(engine::KeyCode::F);
    EXPECT_TRUE(manager().GameEnded());
    EXPECT_EQ(CountEvents("LevelPassed", "Level_002_r1"), 1u);
    press(engine::KeyCode::R);
    EXPECT_FALSE(manager().GameEnded());
    EXPECT_EQ(manager().CurrentFakeLevelIndex(), 2);

    // Slow motion is held on Z; S is the creature snapshot's key and leaves time alone.
    manager().slowTimescale = 0.25f;
    press(engine::KeyCode::S);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), manager().originalTimeScale);
    engine::Input::queue().PressKey(engine::KeyCode::Z);
    test.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    engine::Input::queue().ReleaseKey(engine::KeyCode::Z);
    test.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), manager().originalTimeScale);
}
