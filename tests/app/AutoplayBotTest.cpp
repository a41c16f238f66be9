#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/AutoplayBot.h"
#include "content/scenes/Scenes.h"
#include "content/ui/ResultPanels.h"
#include "content/templates/EnemyTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/TubeMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/combat/EnemyController.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/creature/CharacterManager.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/level/LevelCycleFixture.h"
#include "game/screens/FeedbackFile.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/UIManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

// Steps the game frame by frame for at most `seconds`, the bot looking on after each frame.
void PlayFor(TestWorld& test, AutoplayBot& bot, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !bot.finished() && bot.error().empty();
         ++frame) {
        test.Step();
        bot.Tick();
    }
}

}  // namespace

TEST_F(LevelCycleTest, AutoplayPlaysEachLevelForItsRunAndReportsItsLine) {
    SetUpLevels(3);
    // The real result screens: the bot leaves each level through their buttons.
    buildExtras = [](engine::Scene& scene, game::GameManager& gameManager) {
        auto& screens = *engine::GameObject::Create("UIManager", scene)->AddComponent<game::UIManager>();
        gameManager.uIManager = &screens;
        screens.gameManager = &gameManager;
        game::ResultPanels::Build(scene, screens);
    };
    std::vector<std::string> lines;
    // Nothing here walks or ends a level: each is given up after 3 s of play.
    AutoplayBot bot({.steering = {.giveUpSeconds = 3}, .secondsOnResults = 1, .levels = 4},
                    [&](const std::string& line) { lines.push_back(line); });
    LoadGame();
    PlayFor(test, bot, 60);
    EXPECT_EQ(bot.error(), "");
    // Retry (with its interstitial opportunity) and, on every second loss in a row, restart.
    const auto lost = [](const char* choice) {
        return ::testing::MatchesRegex(
            "level 1 \\| template 0 \\| Level_001_r0 \\| lost \\| gave up \\| coins [0-9]+ -> [0-9]+ \\| " +
            std::string(choice));
    };
    EXPECT_THAT(lines, ::testing::ElementsAre(lost("retry"), lost("restart"), lost("retry"), lost("restart")));
    EXPECT_EQ(CountEvents("CustomEvent", "OnRestartLevel:Level_1_r0"), 2u);
    // A reloaded scene is a new level even if its game manager reuses the old one's memory.
    for (const auto& event : game::BrannockSDK::Analytics::events()) {
        if (event.name.starts_with("TotalLevelTime:")) {
            EXPECT_GE(event.value, 3.9) << event.name;
        }
    }
}

TEST_F(LevelCycleTest, AutoplayWithoutLevelTemplatesStopsWithAClearError) {
    SetUpLevels(0);
    AutoplayBot bot({.levels = 2}, [](const std::string&) {});
    LoadGame();
    PlayFor(test, bot, 10);
    EXPECT_FALSE(bot.finished());
    EXPECT_THAT(bot.error(), ::testing::HasSubstr("no level templates"));
}

namespace {

struct DrawnCreature {
    std::vector<game::BodyPart> labels;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector3> lastPoints;  // where each stroke ended (tube coordinates)
    bool sent = false;
};

// The bot plays level 1 of the real game scene until it sent its creature.
DrawnCreature BotDraws(uint64_t seed, game::DrawMode mode) {
    TestWorld test;
    game::RegisterScenes(test.world());
    EXPECT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
    test.Step();
    game::DrawManager::currentDrawMode = mode;
    AutoplayBot bot({.levels = 1, .seed = seed}, [](const std::string&) {});
    DrawnCreature creature;
    for (int frame = 0; frame < 60 * 30 && bot.error().empty(); ++frame) {
        test.Step();
        bot.Tick();
        game::DrawManager* draw = game::DrawManager::get();
        if (draw && draw->CurrentPhase() == game::GamePhase::PLAYING) {
            creature.sent = true;
            break;
        }
    }
    EXPECT_EQ(bot.error(), "");
    game::CharacterManager* characters = game::CharacterManager::get();
    if (!characters || !characters->currentGroundDefender) return creature;
    for (game::MonsterBodyPart* part :
         characters->currentGroundDefender->gameObject().GetComponentsInChildren<game::MonsterBodyPart>()) {
        creature.labels.push_back(part->bodyPart);
        if (std::find(creature.colors.begin(), creature.colors.end(), part->assignedColor) ==
            creature.colors.end())
            creature.colors.push_back(part->assignedColor);
        creature.lastPoints.push_back(part->GetComponent<engine::TubeMesh>()->points().back());
    }
    return creature;
}

int Count(const std::vector<game::BodyPart>& labels, game::BodyPart part) {
    return static_cast<int>(std::count(labels.begin(), labels.end(), part));
}

}  // namespace

TEST(AutoplayBotDrawing, DrawsACreatureOfTorsoHeadArmsAndLegsInSeveralColoursThatTheRiggingReads) {
    for (const game::DrawMode mode : {game::DrawMode::FREE, game::DrawMode::RIGGING}) {
        SCOPED_TRACE(mode == game::DrawMode::FREE ? "automatic rigging" : "markers");
        const DrawnCreature creature = BotDraws(7, mode);
        ASSERT_TRUE(creature.sent);
        ASSERT_EQ(creature.labels.size(), 6u) << "every stroke hangs on the creature in play";
        EXPECT_GE(creature.colors.size(), 2u);
        using game::BodyPart;
        EXPECT_EQ(Count(creature.labels, BodyPart::RIGHT_ARM), 1);
        EXPECT_EQ(Count(creature.labels, BodyPart::LEFT_ARM), 1);
        EXPECT_EQ(Count(creature.labels, BodyPart::RIGHT_LEG), 1);
        EXPECT_EQ(Count(creature.labels, BodyPart::LEFT_LEG), 1);
        if (mode == game::DrawMode::RIGGING) {
            EXPECT_EQ(Count(creature.labels, BodyPart::HEAD), 1) << "the head marker named the head";
            EXPECT_EQ(Count(creature.labels, BodyPart::TORSO), 1);
        }
    }
}

TEST(AutoplayBotDrawing, WhatItDrawsFollowsTheSeed) {
    const DrawnCreature first = BotDraws(11, game::DrawMode::FREE);
    const DrawnCreature again = BotDraws(11, game::DrawMode::FREE);
    const DrawnCreature other = BotDraws(12, game::DrawMode::FREE);
    ASSERT_TRUE(first.sent && again.sent && other.sent);
    EXPECT_EQ(first.lastPoints, again.lastPoints);
    EXPECT_EQ(first.colors, again.colors);
    EXPECT_NE(first.lastPoints, other.lastPoints);
}

// In the real game scene the bot walks the first level to its finish through the joystick, letting go now
// and then, and its line says how the level ended.
TEST(AutoplayBotSteering, WalksTheFirstLevelToItsFinishThroughTheJoystick) {
    TestWorld test;
    game::RegisterScenes(test.world());
    ASSERT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
    test.Step();
    std::vector<std::string> lines;
    AutoplayBot bot({.levels = 1}, [&](const std::string& line) { lines.push_back(line); });
    float furthest = -1e9f;
    int pausesSeen = 0;
    bool wasWalking = false;
    for (int frame = 0; frame < 60 * 90 && !bot.finished() && bot.error().empty(); ++frame) {
        test.Step();
        bot.Tick();
        game::CharacterManager* characters = game::CharacterManager::get();
        if (!characters || !characters->currentGroundDefender) continue;
        furthest = std::max(furthest, characters->currentGroundDefender->transform().position().z);
        const bool walking = characters->Movement().y != 0;
        if (wasWalking && !walking) ++pausesSeen;
        wasWalking = walking;
    }
    EXPECT_EQ(bot.error(), "");
    // The three coins lie on its way and level 1 pays its plain reward (no video on odd levels): the store
    // holds the first launch's 50 and what they paid.
    EXPECT_THAT(lines, ::testing::ElementsAre(
                           "level 1 | template 0 | Level_001_r0 | won | finish | 3 coins picked up | coins 50 -> 73"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins"), 73);
    EXPECT_GE(furthest, 50.0f) << "it walked over the finish line at z = 50";
    EXPECT_GE(pausesSeen, 3) << "it let go on the way";
}

// The bot's distances follow the screen, so that a seed plays the same levels, fights and all, on a smaller
// screen of the same shape (the browser's page is one). Half the size, so that the pixel arithmetic is exact:
// at other scales rounding may part the runs in a long fight.
TEST(AutoplayBotSteering, PlaysTheSameRunOnASmallScreenOfTheSameShape) {
    const auto play = [](int width, int height) {
        TestWorld test;
        test.world().SetScreenSize(width, height);
        game::RegisterScenes(test.world());
        EXPECT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
        test.Step();
        std::vector<std::string> lines;
        AutoplayBot bot({.levels = 2, .seed = 2}, [&](const std::string& line) { lines.push_back(line); });
        PlayFor(test, bot, 150);
        EXPECT_EQ(bot.error(), "");
        return lines;
    };
    const std::vector<std::string> full = play(1080, 1920);
    ASSERT_EQ(full.size(), 2u);
    // The second level is a fight, in which the bot also taps enemies to aim at them.
    EXPECT_THAT(full[1], ::testing::HasSubstr(" kills"));
    EXPECT_EQ(play(540, 960), full);
}

// The creature is struck down on the way: with watched ads the bot takes the save-me video through its
// control and walks on to the finish; with skipped ads it lets the offer run out, and with none there is
// no offer; both lose by death.
TEST(AutoplayBotSteering, TakesTheSaveMeVideoOnlyWhenAdsAreWatched) {
    using Mode = game::SimulatedAdNetwork::Mode;
    struct Case {
        Mode ads;
        const char* line;
        bool offered;
    };
    for (const Case c : {Case{Mode::Watch, "level 1 | template 0 | Level_001_r0 | won | finish | saved by video", true},
                         Case{Mode::Skip, "level 1 | template 0 | Level_001_r0 | lost | death", true},
                         Case{Mode::None, "level 1 | template 0 | Level_001_r0 | lost | death", false}}) {
        SCOPED_TRACE(c.line);
        game::ServicesManager::ResetStatics();
        game::SimulatedAdNetwork::Reset();
        {
            TestWorld test;
            game::RegisterScenes(test.world());
            ASSERT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
            test.Step();
            game::ServicesManager::Initialize();
            game::SimulatedAdNetwork::SetMode(c.ads);
            std::vector<std::string> lines;
            AutoplayBot bot({.levels = 1}, [&](const std::string& line) { lines.push_back(line); });
            double playing = 0;
            bool struck = false, offered = false;
            for (int frame = 0; frame < 60 * 90 && !bot.finished() && bot.error().empty(); ++frame) {
                test.Step();
                bot.Tick();
                game::CharacterManager* characters = game::CharacterManager::get();
                game::StickmanDefender* creature = characters ? characters->currentGroundDefender.get() : nullptr;
                if (!creature || characters->IsLanding()) continue;
                playing += 1.0 / 60;
                if (!struck && playing > 2) {
                    creature->DecreaseHealth(1000);
                    struck = true;
                }
                if (engine::GameObject* popup = engine::GameObject::Find("SaveMePopup"))
                    offered = offered || popup->activeInHierarchy();
            }
            EXPECT_EQ(bot.error(), "");
            EXPECT_TRUE(struck);
            EXPECT_EQ(offered, c.offered);
            EXPECT_THAT(lines, ::testing::ElementsAre(::testing::StartsWith(c.line)));
        }
        game::ServicesManager::ResetStatics();
        game::SimulatedAdNetwork::Reset();
    }
}

// Where the win offers to sell the creature, the bot sells it through the clients' panel, by taps.
TEST(AutoplayBotResults, SellsASpecialLevelsCreatureToAClient) {
    game::ServicesManager::ResetStatics();
    game::SimulatedAdNetwork::Reset();
    {
        TestWorld test;
        game::RegisterScenes(test.world());
        ASSERT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
        test.Step();
        game::ServicesManager::Initialize();
        game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::Watch);
        game::GameManager::get()->currentLevel->kind = game::LevelKind::SPECIAL;
        std::vector<std::string> lines;
        AutoplayBot bot({.levels = 1}, [&](const std::string& line) { lines.push_back(line); });
        PlayFor(test, bot, 120);
        EXPECT_EQ(bot.error(), "");
        EXPECT_THAT(lines, ::testing::ElementsAre(::testing::HasSubstr(" | sold for ")));
    }
    game::ServicesManager::ResetStatics();
    game::SimulatedAdNetwork::Reset();
}

// An enemy whose death wins the level, killed on the way: the line says so, not "finish" nor "hook".
TEST(AutoplayBotSteering, SaysADecisiveEnemyEndedTheLevel) {
    TestWorld test;
    game::RegisterScenes(test.world());
    ASSERT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
    test.Step();
    std::vector<std::string> lines;
    AutoplayBot bot({.levels = 1}, [&](const std::string& line) { lines.push_back(line); });
    engine::Ref<game::StickmanEnemy> decisive;
    double playing = 0;
    for (int frame = 0; frame < 60 * 60 && !bot.finished() && bot.error().empty(); ++frame) {
        test.Step();
        bot.Tick();
        game::CharacterManager* characters = game::CharacterManager::get();
        game::StickmanDefender* creature = characters ? characters->currentGroundDefender.get() : nullptr;
        if (!creature || characters->IsLanding()) continue;
        playing += 1.0 / 60;
        if (!decisive && playing > 1) {
            const engine::GameObject* original = game::EnemyTemplates::Find("StickmanEnemy");
            ASSERT_TRUE(original);
            decisive = game::EnemyController::get()->SpawnEnemy(
                *original, creature->transform().position() + engine::Vector3(0, 0, 25));
            ASSERT_TRUE(decisive);
            decisive->triggersWinLevelAfterDeath = true;
        }
        if (decisive && playing > 1.5) decisive->DecreaseHealth(10000);
    }
    EXPECT_EQ(bot.error(), "");
    EXPECT_THAT(lines, ::testing::ElementsAre(::testing::StartsWith(
                           "level 1 | template 0 | Level_001_r0 | won | decisive enemy | 1 kill, 0 hits taken, "
                           "the stickman down, ")));
}

// On the shipped boss levels the bot does not walk on past the boss (they have no finish): it fights the
// boss, and the level ends with the boss's death or the creature's (there is no save-me offer here), the
// line saying which. Over eight seeds (its skill differs with each) it brings each boss down at least once.
TEST(AutoplayBotSteering, FightsTheBossOfEachShippedBossLevel) {
    for (const int level : {10, 12}) {
        int bossesDown = 0;
        for (const uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            game::LevelDrawPhases::lostLastGame = false;
            TestWorld test;
            game::RegisterScenes(test.world());
            engine::PlayerPrefs::SetInt(game::GameManager::CURRENT_FAKE_LEVEL, level);
            ASSERT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
            test.Step();
            std::vector<std::string> lines;
            AutoplayBot bot({.levels = 1, .seed = seed}, [&](const std::string& line) { lines.push_back(line); });
            for (int frame = 0; frame < 60 * 100 && !bot.finished() && bot.error().empty(); ++frame) {
                test.Step();
                bot.Tick();
            }
            EXPECT_EQ(bot.error(), "");
            ASSERT_EQ(lines.size(), 1u);
            const bool won = lines[0].find(" | won | decisive enemy | ") != std::string::npos &&
                             lines[0].find("the boss down") != std::string::npos;
            const bool died = lines[0].find(" | lost | death | ") != std::string::npos;
            EXPECT_TRUE(won || died) << lines[0];
            bossesDown += won ? 1 : 0;
        }
        EXPECT_GE(bossesDown, 1) << "level " << level;
    }
}

namespace {

struct RateAnswerCase {
    const char* name;
    RatePromptAnswerer::Answer answer;
    const char* stored;
    bool feedbackUnwritable = false;  // feedback.txt is a folder: the form cannot keep a message
};

class AutoplayBotRatePrompt : public ::testing::TestWithParam<RateAnswerCase> {};

// At the level the prompt comes up, the bot answers it through the prompt's buttons and then draws and sends
// its creature as on any other level.
TEST_P(AutoplayBotRatePrompt, AnswersThroughItsButtonsAndPlaysOn) {
    const RateAnswerCase c = GetParam();
    TestWorld test;
    game::RegisterScenes(test.world());
    engine::PlayerPrefs::SetInt(game::GameManager::CURRENT_FAKE_LEVEL, game::RatePrompt::kDefaultMinLevel + 1);
    ASSERT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
    if (c.feedbackUnwritable) std::filesystem::create_directory(game::FeedbackFile::path());
    AutoplayBot bot({.levels = 1, .rate = c.answer}, [](const std::string&) {});
    bool prompted = false, sent = false;
    for (int frame = 0; frame < 60 * 30 && bot.error().empty() && !sent; ++frame) {
        test.Step();
        bot.Tick();
        prompted = prompted || engine::GameObject::Find("Rate Prompt");
        game::DrawManager* draw = game::DrawManager::get();
        sent = draw && draw->CurrentPhase() == game::GamePhase::PLAYING;
    }
    EXPECT_EQ(bot.error(), "");
    EXPECT_TRUE(prompted);
    EXPECT_TRUE(sent) << "the bot went on to play";
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::RatePrompt::ANSWER), c.stored);
    EXPECT_TRUE(engine::Log::Contains(std::string("Rate prompt answered: ") + c.stored));
    EXPECT_EQ(std::filesystem::is_regular_file(game::FeedbackFile::path()),
              c.answer == RatePromptAnswerer::Answer::Feedback && !c.feedbackUnwritable);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AutoplayBotRatePrompt,
    ::testing::Values(RateAnswerCase{"ByDefaultLater", AutoplayBot::Settings{}.rate, "later"},
                      RateAnswerCase{"Never", RatePromptAnswerer::Answer::Never, "never"},
                      RateAnswerCase{"Rate", RatePromptAnswerer::Answer::Rate, "rate"},
                      RateAnswerCase{"Feedback", RatePromptAnswerer::Answer::Feedback, "feedback"},
                      RateAnswerCase{"FeedbackThatCannotBeKeptIsCancelled", RatePromptAnswerer::Answer::Feedback,
                                     "later", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RatePromptAnswerer, ReadsEachAnswerByItsNameAndNothingElse) {
    for (const auto answer : {RatePromptAnswerer::Answer::Later, RatePromptAnswerer::Answer::Never,
                              RatePromptAnswerer::Answer::Rate, RatePromptAnswerer::Answer::Feedback})
        EXPECT_EQ(RatePromptAnswerer::Parse(RatePromptAnswerer::Name(answer)), answer);
    EXPECT_EQ(RatePromptAnswerer::Parse("Later"), std::nullopt);
    EXPECT_EQ(RatePromptAnswerer::Parse(""), std::nullopt);
}

}  // namespace
