/*
 * Tests two bars of the game screen: the row of five bubbles around the current level, and the
 * score bar that fills as points come in. A test hands the fixture a buildExtras function that
 * adds the widgets to the scene, sets up the level templates and the stored level, and then calls
 * LoadGame. That order matters, because the widgets and the stored level have to be there when the
 * game loads. The tests keep plain pointers to the widgets and read colours, texts, icons and
 * scales from them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelCycleFixture.h"
#include "game/screens/LevelsBarManager.h"
#include "game/screens/ProgressBarController.h"

using engine::GameObject;
using game::GameManager;
using game::LevelsBarManager;

namespace {

// A level bar with real widgets, built into the game scene.
struct BarWidgets {
    // Plain pointers to widgets that live in the scene. BuildBar fills them, so they are of use
    // only after LoadGame.
    LevelsBarManager* bar = nullptr;
    std::array<engine::Image*, 5> bubbles{};
    std::array<engine::Text*, 5> texts{};
    std::array<engine::Image*, 5> bonus{}, special{}, boss{};
};

// Makes a bar with its widgets and gives the same pointers to the bar and to the test. Index i
// means the same bubble in all five arrays.
void BuildBar(engine::Scene& scene, BarWidgets& out) {
    GameObject& root = *GameObject::Create("Bar", scene);
    out.bar = root.AddComponent<LevelsBarManager>();
    auto child = [&](const std::string& name, bool active) {
        GameObject& object = *GameObject::Create(name, scene);
        object.transform().SetParent(&root.transform(), false);
        object.SetActive(active);
        return &object;
    };
    for (int i = 0; i < 5; ++i) {
        out.bubbles[i] = child("Bubble", true)->AddComponent<engine::Image>();
        out.texts[i] = child("Text", true)->AddComponent<engine::Text>();
        // The icons start switched off, so one that is on later was switched on by the bar.
        out.bonus[i] = child("Bonus", false)->AddComponent<engine::Image>();
        out.special[i] = child("Special", false)->AddComponent<engine::Image>();
        out.boss[i] = child("Boss", false)->AddComponent<engine::Image>();
        out.bar->levelBubbles[i] = out.bubbles[i];
        out.bar->levelTexts[i] = out.texts[i];
        out.bar->bonusLevelIcons[i] = out.bonus[i];
        out.bar->specialLevelIcons[i] = out.special[i];
        out.bar->bossLevelIcons[i] = out.boss[i];
    }
}

}  // namespace

// The run starts at a multiple of five plus one. Level 13 belongs to 11–15, so its first number is
// 11, its bubble has index 2, and the two before it are completed.
struct LevelBarCase {
    int fakeLevel;
    int firstNumber;
    int pulsing;    // bubble index of the current level
    int completed;  // bubbles before it in the completed colour
};

class LevelBar : public LevelCycleTest, public ::testing::WithParamInterface<LevelBarCase> {};

TEST_P(LevelBar, ShowsTheRunOfFiveAroundTheCurrentLevel) {
    const LevelBarCase c = GetParam();
    BarWidgets widgets;
    // Called during LoadGame and holds the widgets by reference, so they must stay alive until
    // then.
    buildExtras = [&](engine::Scene& scene, GameManager&) { BuildBar(scene, widgets); };
    SetUpLevels(10);
    engine::PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, c.fakeLevel);
    LoadGame();
    // The range is the number of levels before the run, one less than the first number shown: 10
    // for the run 11–15.
    EXPECT_EQ(widgets.bar->GetCurrentLevelRange(), c.firstNumber - 1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("bubble " + std::to_string(i));
        EXPECT_EQ(widgets.texts[i]->text, std::to_string(c.firstNumber + i));
        const engine::Color expected = i < c.completed  ? widgets.bar->completedLevelColor
                                       : i == c.pulsing ? widgets.bar->currentLevelColor
                                                        : engine::Color::White();
        EXPECT_EQ(widgets.bubbles[i]->color, expected);
        // Only the current bubble is animated. A tween on any other one would mean that the bar
        // marks the wrong level.
        EXPECT_EQ(engine::Tween::IsTweening(widgets.bubbles[i]->transform()), i == c.pulsing);
    }
    // Part of the way through the pulse, so the bubble must have grown, but by no more than 3 %.
    test.Advance(0.4f);
    const float scale = widgets.bubbles[c.pulsing]->transform().localScale().x;
    EXPECT_GT(scale, 1.0f);
    EXPECT_LE(scale, 1.03f + 1e-4f);
}

// Levels 5 and 6 lie on either side of a change of run. Stored values out of range are pulled to
// the nearest valid level: -5 counts as 1, and the largest integer as kMaxLevel, which is the last
// bubble of its run.
INSTANTIATE_TEST_SUITE_P(Levels, LevelBar,
                         ::testing::Values(LevelBarCase{5, 1, 4, 4}, LevelBarCase{6, 6, 0, 0},
                                           LevelBarCase{11, 11, 0, 0}, LevelBarCase{13, 11, 2, 2},
                                           // Out of range in the store: the bar shows the level played.
                                           LevelBarCase{-5, 1, 0, 0},
                                           LevelBarCase{std::numeric_limits<int32_t>::max(),
                                                        GameManager::kMaxLevel - 4, 4, 4}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // minus sign cannot go into one.
                             const int level = info.param.fakeLevel;
                             return level < 0 ? "negativeLevel" : "level" + std::to_string(level);
                         });

TEST_F(LevelCycleTest, LevelBarMarksBonusAndSpecialLevelsFromTheCurrentOneOn) {
    BarWidgets widgets;
    buildExtras = [&](engine::Scene& scene, GameManager&) { BuildBar(scene, widgets); };
    // With ten templates, levels 11–15 play templates 1–5: template 0 is never shown again.
    SetUpLevels(10,
                {{0, game::LevelKind::BONUS}, {3, game::LevelKind::SPECIAL}, {4, game::LevelKind::BONUS}});
    engine::PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 11);
    LoadGame();
    // Simply starting over after ten templates would give (11 - 1) % 10 = 0 and light the bonus
    // icon here.
    EXPECT_FALSE(widgets.bonus[0]->gameObject().activeSelf()) << "level 11 plays template 1, not template 0";
    // Level 12 plays template 2, an ordinary one, so the special mark must not slip one bubble to
    // the left.
    EXPECT_FALSE(widgets.special[1]->gameObject().activeSelf());
    EXPECT_TRUE(widgets.special[2]->gameObject().activeSelf()) << "level 13 plays template 3";
    EXPECT_TRUE(widgets.bonus[3]->gameObject().activeSelf()) << "level 14 plays template 4";
    EXPECT_FALSE(widgets.bonus[4]->gameObject().activeSelf());

    // The run is still 11–15, but the player now stands on its fourth bubble. The stored level
    // takes effect only with the next load.
    engine::PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 14);
    LoadGame();
    EXPECT_FALSE(widgets.special[2]->gameObject().activeSelf()) << "level 13 is behind the player";
    EXPECT_TRUE(widgets.bonus[3]->gameObject().activeSelf());
}

namespace {
// Like BarWidgets, filled while the game loads. Parts that a test does not build stay null.
struct ScoreBar {
    game::ProgressBarController* bar = nullptr;
    engine::Image* filler = nullptr;
    engine::Image* star = nullptr;
    engine::Text* counter = nullptr;
};
}  // namespace

TEST_F(LevelCycleTest, ScoreBarClampsWinsOnceAndIgnoresCallsWhileTransitioning) {
    ScoreBar score;
    buildExtras = [&](engine::Scene& scene, GameManager&) {
        GameObject& root = *GameObject::Create("ScoreBar", scene);
        score.bar = root.AddComponent<game::ProgressBarController>();
        score.filler = GameObject::Create("Filler", scene)->AddComponent<engine::Image>();
        score.star = GameObject::Create("Star", scene)->AddComponent<engine::Image>();
        score.counter = GameObject::Create("Counter", scene)->AddComponent<engine::Text>();
        score.bar->barFiller = score.filler;
        score.bar->stars.emplace_back(score.star);
        score.bar->personsCounter = score.counter;
    };
    SetUpLevels(3);
    LoadGame();
    // Without a call to SetupBar one point is enough, so the 5 below is far too much and has to be
    // cut to 1.
    ASSERT_FLOAT_EQ(score.bar->requiredScore, 1.0f);
    // Starts from an empty bar, so a full one later is the work of UpdateBar.
    score.filler->SetFillAmount(0);
    score.bar->UpdateBar(5, true, true);
    EXPECT_FLOAT_EQ(score.bar->currentScore, 1.0f);
    EXPECT_EQ(score.star->color, score.bar->reachedStarColor);
    EXPECT_TRUE(score.bar->isTransitioning);
    EXPECT_EQ(score.bar->currentPhaseIndex, 1);
    // What is left to reach: 1 - 1 = 0, and not 1 - 5 = -4.
    EXPECT_EQ(score.counter->text, "0");
    EXPECT_TRUE(engine::Log::Contains("Hide bar"));
    // Were this call let through, it would take the score from 1 back to 0.
    score.bar->UpdateBar(-1, false, false);
    EXPECT_FLOAT_EQ(score.bar->currentScore, 1.0f) << "a call while transitioning must be ignored";
    EXPECT_EQ(CountEvents("LevelPassed"), 1u);
    // Long enough for the bar to fill and then shrink to nothing.
    test.Advance(0.3f);
    EXPECT_FLOAT_EQ(score.filler->fillAmount(), 1.0f);
    EXPECT_NEAR(score.bar->transform().localScale().x, 0.0f, 1e-5f);

    // Starts the next phase: score and filling return to 0, and the bar takes calls again once the
    // transition is over.
    score.bar->SetEmptyBar();
    test.Advance(0.7f);
    EXPECT_FLOAT_EQ(score.bar->currentScore, 0.0f);
    EXPECT_NEAR(score.filler->fillAmount(), 0.0f, 1e-5f);
    EXPECT_FALSE(score.bar->isTransitioning);
}

TEST_F(LevelCycleTest, LevelBarOfASingleTemplateShowsItForEveryBubble) {
    BarWidgets bar;
    buildExtras = [&](engine::Scene& scene, GameManager&) { BuildBar(scene, bar); };
    SetUpLevels(1, {{0, game::LevelKind::BONUS}});
    engine::PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 3);
    LoadGame();
    // Level 3 is the current one, at index 2. The loop starts there because icons are shown only
    // from the current level on. Levels 3, 4 and 5 all play the single bonus template.
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(bar.bonus[i]->gameObject().activeSelf()) << "bubble " << i + 1;
        EXPECT_EQ(bar.texts[i]->text, std::to_string(i + 1));
    }
}

TEST_F(LevelCycleTest, ScoreBarAddsPointsAndShowsWhatIsLeft) {
    ScoreBar score;
    buildExtras = [&](engine::Scene& scene, GameManager& manager) {
        // This bar gets no stars, so UpdateBar has to work with an empty list as well.
        score.bar = GameObject::Create("ScoreBar", scene)->AddComponent<game::ProgressBarController>();
        score.filler = GameObject::Create("Filler", scene)->AddComponent<engine::Image>();
        score.counter = GameObject::Create("Counter", scene)->AddComponent<engine::Text>();
        score.bar->barFiller = score.filler;
        score.bar->personsCounter = score.counter;
    };
    SetUpLevels(3);
    LoadGame();
    // Needs the loaded scene, and has to come before the first points, since the filling is
    // measured against this goal.
    score.bar->SetupBar(10);
    score.filler->SetFillAmount(0);
    score.bar->UpdateBar(3, false, false);
    score.bar->UpdateBar(4, false, false);
    test.Advance(0.3f);
    // 3 + 4 = 7 of 10, so the bar is filled to 0.7 and 3 are left.
    EXPECT_FLOAT_EQ(score.bar->currentScore, 7.0f);
    EXPECT_NEAR(score.filler->fillAmount(), 0.7f, 1e-4f);
    EXPECT_EQ(score.counter->text, "3");
    // Brings the score to 7.5. The counter must show the half point instead of rounding it to a
    // whole number.
    score.bar->UpdateBar(0.5f, false, false);
    EXPECT_EQ(score.counter->text, "2.5") << "what is left, as it is";
    // The goal of 10 has not been reached, so adding points alone must not end the level.
    EXPECT_FALSE(manager().GameEnded());
}
