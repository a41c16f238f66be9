/*
 * Checks when a hint target makes the finger animation appear: the creature must be near enough,
 * the target on screen, its hint switched on and the game in its first pass through the levels.
 * Each test places a helper relative to the creature, lets a few frames pass and looks for the
 * finger in the scene. Conditions are changed one at a time, so a change in the finger can be put
 * down to one cause.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/combat/StickmanDefender.h"
#include "game/course/TargetController.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/screens/TutorialHelper.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace game {
namespace {

// The real game scene with the creature in play and the level's own hint targets quiet, so that only the
// helper under test asks for the finger hint.
class TutorialHelperTest : public DrawScreenTest {
protected:
    void SetUp() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
        DrawScreenTest::SetUp();
        LoadLevel(1);
        ServicesManager::Initialize();
        StartAndDrawCreature();
        DrawManager::currentDrawMode = DrawMode::FREE;
        Tap("Rig Button");
        test.Advance(1.5f);
        for (TargetController* target : engine::FindObjectsOfType<TargetController>())
            target->showsTutorial = false;
        // Lets a hint the level's targets had already asked for disappear before a test begins.
        Frames(3);
    }
    void TearDown() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
    }
    // Works only once the creature has been drawn and put in play, as SetUp does.
    engine::Vector3 CreatureAt() {
        return CharacterManager::get()->CreatureInPlay()->transform().position();
    }
    // The object is moved before the helper is added, so the helper does not start out at the
    // origin.
    TutorialHelper& HelperAt(engine::Vector3 position) {
        engine::GameObject& object = *engine::GameObject::Create("Hint Target");
        object.transform().SetPosition(position);
        return *object.AddComponent<TutorialHelper>();
    }
    // A finger that does not exist and one that is hidden both count as not shown.
    static bool FingerShown() {
        engine::GameObject* finger = engine::GameObject::Find("Finger Animation");
        return finger && finger->activeInHierarchy();
    }
};

TEST_F(TutorialHelperTest, ANearTargetOnScreenHoldsTheHintAndLosesItWhenFar) {
    ASSERT_FALSE(FingerShown());
    TutorialHelper& helper = HelperAt(CreatureAt() + engine::Vector3(0, 0, 2));
    Frames(2);
    EXPECT_TRUE(FingerShown());
    // The hint shows at 2 units and not at 3.6, so the default limit lies between them. Raising it
    // to 4 brings the hint back without moving the target.
    helper.transform().SetPosition(CreatureAt() + engine::Vector3(0, 0, 3.6f));
    Frames(3);
    EXPECT_FALSE(FingerShown()) << "beyond minDistanceToShowTutorial";
    helper.minDistanceToShowTutorial = 4;
    Frames(2);
    EXPECT_TRUE(FingerShown());
    helper.showsTutorial = false;
    Frames(3);
    EXPECT_FALSE(FingerShown());
}

TEST_F(TutorialHelperTest, AnOffScreenTargetOrALaterLoopNeverAsksForTheHint) {
    // Within its reach of the creature but past the screen's side.
    const engine::Vector3 beside = CreatureAt() + engine::Vector3(12, 0, 0);
    const engine::Vector3 viewport = GameManager::get()->mainCamera->WorldToViewportPoint(beside);
    // Viewport x runs from 0 at the left edge to 1 at the right, so 1 or more is past the right
    // side.
    ASSERT_GE(viewport.x, 1) << "the point must lie off screen for this test";
    TutorialHelper& offScreen = HelperAt(beside);
    // At 12 units the target is well within this limit, so distance cannot be what keeps the hint
    // away.
    offScreen.minDistanceToShowTutorial = 30;
    Frames(3);
    EXPECT_TRUE(offScreen.IsOutOfScreen(offScreen.transform()));
    EXPECT_FALSE(FingerShown());

    HelperAt(CreatureAt() + engine::Vector3(0, 0, 2));
    // Set before a frame has run with the new helper, which is near and on screen and would
    // otherwise bring up the finger.
    GameManager::get()->levelLoop = 1;
    Frames(3);
    EXPECT_FALSE(FingerShown()) << "the hint belongs to the first pass through the levels";
}

}  // namespace
}  // namespace game
