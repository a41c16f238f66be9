#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "engine/ui/Graphic.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/screens/DamagePanel.h"
#include "game/screens/HealthBarControllerUI.h"
#include "game/screens/UIManager.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace game {
namespace {

// The real game scene, played: a creature drawn and sent, with the simulated ad network behind it.
class GameSceneFight : public DrawScreenTest {
protected:
    void SetUp() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
        DrawScreenTest::SetUp();
        LoadLevel();
        ServicesManager::Initialize();
        StartAndDrawCreature();
        DrawManager::currentDrawMode = DrawMode::FREE;
        Tap("Rig Button");
        test.Advance(1.5f);  // the landing jump
    }
    void TearDown() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
    }
    StickmanDefender& creature() { return *CharacterManager::get()->CreatureInPlay(); }
    bool Shown(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object && object->activeInHierarchy();
    }
};

TEST_F(GameSceneFight, ALandedCreatureHasItsExplosionAndBothHealthBars) {
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    EXPECT_TRUE(engine::GameObject::Find("Landing Explosion(Clone)"));
    ASSERT_TRUE(creature().healthBarController);
    EXPECT_TRUE(creature().healthBarController->gameObject().activeInHierarchy());
    HealthBarControllerUI* hud = UIManager::get()->uiHealthBar.get();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->gameObject().activeInHierarchy());
    EXPECT_NEAR(hud->transform().localScale().x, 1, 1e-3f);
    EXPECT_EQ(hud->maxHealth, creature().maxHealth);
}

// Killed with a video ready: the popup, the video control pressed as a player would, and the creature back
// on its feet with its HUD bar; the level goes on.
TEST_F(GameSceneFight, TheSaveMeVideoBringsTheCreatureBackIntoTheLevel) {
    creature().DecreaseHealth(1000);
    Frames(2);
    ASSERT_TRUE(Shown("SaveMePopup"));
    Tap("ViewVideo");
    test.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.2f);
    EXPECT_FALSE(Shown("SaveMePopup"));
    test.Advance(0.6f);
    EXPECT_TRUE(creature().gameObject().activeInHierarchy());
    EXPECT_TRUE(UIManager::get()->uiHealthBar.get()->gameObject().activeInHierarchy());
    EXPECT_FALSE(GameManager::get()->GameEnded());
    EXPECT_EQ(Events("OnSaveMe:Level_1_r0"), 1);
    EXPECT_TRUE(engine::GameObject::Find("Revive Beam(Clone)"));
}

// Low on health the red overlay comes up; the death without a video loses, and the lose panel does not sit
// under a red screen nor under a finger that asks to shoot.
TEST_F(GameSceneFight, WithoutAVideoTheDeathLosesTheLevelAndTheRedOverlayAndTheFingerHintGo) {
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::None);
    creature().regeneratesHealth = false;
    creature().DecreaseHealth(creature().maxHealth * 0.9f);
    test.Advance(0.4f);
    DamagePanel* overlay = UIManager::get()->damagePanel.get();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->shown());
    EXPECT_NEAR(overlay->overlay->color.a, overlay->shownAlpha, 1e-3f);

    UIManager::get()->ActivateFingerTutorial();  // as a target in reach asks, each frame
    EXPECT_TRUE(Shown("Finger Animation"));

    creature().DecreaseHealth(1000);
    Frames(2);
    EXPECT_FALSE(Shown("SaveMePopup"));
    EXPECT_TRUE(GameManager::get()->GameEnded());
    test.Advance(1.0f);  // the results come half a second after the end
    EXPECT_FALSE(overlay->shown());
    EXPECT_NEAR(overlay->overlay->color.a, 0, 1e-3f);
    UIManager::get()->ActivateFingerTutorial();
    Frames(2);
    EXPECT_FALSE(Shown("Finger Animation")) << "no hint to shoot over the result";
}

// A loss costs the level, not the drawing: the retry offers the creature that lost, whole again.
TEST_F(GameSceneFight, ARetryAfterALossOffersTheCreatureThatLostAndKeepingItFightsOnWhole) {
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::None);
    const engine::Ref<StickmanDefender> lost = &creature();
    creature().DecreaseHealth(10000);
    test.Advance(1.2f);
    ASSERT_TRUE(Shown("Retry Button"));
    Tap("Retry Button");
    test.Advance(1.0f);
    ASSERT_TRUE(lost) << "kept across the reload";
    Tap("Tap To Start");
    ASSERT_TRUE(Shown("Keep Monster Button"));
    Tap("Keep Monster Button");
    test.Advance(0.5f);
    EXPECT_EQ(&creature(), lost.get());
    EXPECT_FALSE(creature().isDead);
    EXPECT_EQ(creature().health, creature().maxHealth);
    EXPECT_TRUE(creature().gameObject().activeInHierarchy());
    EXPECT_EQ(CharacterManager::get()->CreatureInPlay(), lost.get());
}

// The hint to shoot belongs to the fight: it leaves as the level is won, before the confetti settles.
TEST_F(GameSceneFight, AtTheWinTheHintToShootLeavesAndIsNotAskedBack) {
    UIManager::get()->ActivateFingerTutorial();
    ASSERT_TRUE(Shown("Finger Text"));
    GameManager::get()->EndGame(true);
    test.Advance(0.35f);
    EXPECT_FALSE(Shown("Finger Text"));
    EXPECT_FALSE(Shown("Finger Animation"));
    UIManager::get()->ActivateFingerTutorial();
    Frames(2);
    EXPECT_FALSE(Shown("Finger Text"));
    EXPECT_FALSE(Shown("Finger Animation"));
}

}  // namespace
}  // namespace game
