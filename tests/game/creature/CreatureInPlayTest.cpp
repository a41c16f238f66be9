/*
 * Runs a sent creature through whole-world steps and checks how it lands, walks, stops, attacks,
 * celebrates, dies and passes from one level to the next. Most tests start with SendAndLand, feed
 * the joystick through Steer or through Press, DragTo and Release, and compare creaturePosition
 * before and after. Tests that concern the jump itself call SendCreature instead, so that they can
 * act while the creature is still in the air. CharacterManager::previousDefender outlives
 * LoadGame, and the test of the kept creature depends on that.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PlayFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/CameraController.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/StickmanDefender.h"
#include "game/screens/QuenbyJoystick.h"
#include "game/creature/CharacterManager.h"
#include "game/level/PlayerTarget.h"

using engine::Vector2;
using engine::Vector3;
using game::CharacterManager;

namespace {

bool Walking(game::StickmanDefender& defender) {
    return defender.GetComponent<engine::Animator>()->GetBool("IsWalking");
}

}  // namespace

TEST_F(PlayTest, TheCreatureLandsThenWalksAtItsSpeedWhereTheJoystickPointsFacingWhereItGoes) {
    // Cleared first, so the pulse read below can only come from this landing.
    engine::Haptics::ClearRecord();
    game::StickmanDefender& defender = SendAndLand();
    ASSERT_TRUE(engine::Haptics::last());
    EXPECT_EQ(engine::Haptics::last()->type, engine::HapticType::Heavy) << "the landing pulse";
    EXPECT_TRUE(engine::Log::Contains("Monster has no parts")) << "sent without a stroke";
    const Vector3 landed = creaturePosition();
    EXPECT_NEAR(landed.x, 0, 1e-3f);
    EXPECT_NEAR(landed.z, 0, 1e-3f);
    EXPECT_NEAR(landed.y, 0, 0.05f) << "standing on the floor";
    EXPECT_FALSE(Walking(defender));

    // Full deflection forward and to the right, for one second.
    Press(kCentre);
    DragTo(kCentre + Vector2(400, 400));
    const Vector3 from = creaturePosition();
    test.Advance(1.0f);
    EXPECT_TRUE(Walking(defender));
    // Height is left out of the distance below, so settling on the floor does not count as
    // walking.
    const Vector3 moved = creaturePosition() - from;
    const float expected = characters().speed * 1.0f;  // the offset is clamped to the joystick's circle
    EXPECT_NEAR(glm::length(Vector3(moved.x, 0, moved.z)), expected, 0.25f);
    EXPECT_NEAR(moved.x, moved.z, 0.1f) << "along the diagonal";
    // Flattened and normalised, the two directions have a dot product equal to the cosine of the
    // angle between them; above 0.99 means within about 8 degrees of the diagonal.
    const Vector3 facing = defender.transform().forward();
    EXPECT_GT(glm::dot(glm::normalize(Vector3(facing.x, 0, facing.z)), glm::normalize(Vector3(1, 0, 1))),
              0.99f);
    EXPECT_NEAR(creaturePosition().y, 0, 0.05f) << "still on the floor";

    Release(kCentre + Vector2(400, 400));
    // The frame that handles the release may still move the creature, so the resting position is
    // read after it.
    test.Step();
    const Vector3 stopped = creaturePosition();
    test.Advance(0.5f);
    EXPECT_FALSE(Walking(defender));
    EXPECT_LT(glm::distance(creaturePosition(), stopped), 0.02f) << "it stops when the finger lets go";
}

// Sent into play, the creature asks to be drawn as a silhouette wherever something hides it; its floating
// bar does not.
TEST_F(PlayTest, TheCreatureInPlayIsDrawnThroughWhatHidesItAndItsBarIsNot) {
    game::StickmanDefender& sent = SendAndLand();
    // Without this an empty list would let the loop below pass having checked nothing.
    ASSERT_FALSE(sent.selfRenderers.empty());
    for (const auto& own : sent.selfRenderers) {
        ASSERT_TRUE(own);
        EXPECT_GT(own->occludedColor.a, 0) << own->gameObject().name;
    }
    ASSERT_TRUE(sent.healthBarController);
    for (const engine::MeshRenderer* bar :
         sent.healthBarController->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_EQ(bar->occludedColor.a, 0) << bar->gameObject().name;
}

TEST_F(PlayTest, InvertedControlsWalkBackwardsWhenTheJoystickIsPushedForward) {
    characters().invertControls = true;
    SendAndLand();
    // The bound below asks for more than 1.5 units backwards in half a second, far beyond what
    // settling or jitter could give.
    const float from = creaturePosition().z;
    Steer({0, 300}, 0.5f);
    EXPECT_LT(creaturePosition().z, from - 1.5f);
}

TEST_F(PlayTest, TheCreatureStopsAtAWallSlidesAlongItAndNeverStepsOffTheFloor) {
    SendAndLand();
    Block({0, 0.5f, 3}, {8, 1, 0.4f});  // across the course, 1 high
    Steer({0, 300}, 2.0f);
    const Vector3 atWall = creaturePosition();
    // The wall is 0.4 thick and centred on z = 3, so its near face is at 2.8.
    EXPECT_LT(atWall.z, 3 - 0.2f) << "not into the wall";
    EXPECT_GT(atWall.z, 2.0f) << "walked up to it";

    // Pushed diagonally into the wall it slides along it.
    Steer({300, 300}, 0.5f);
    // Half a second of a diagonal push has to yield over one unit sideways while z still stays
    // short of the near face. A walk that dropped the whole step on contact would fail here.
    EXPECT_GT(creaturePosition().x, atWall.x + 1.0f);
    EXPECT_LT(creaturePosition().z, 3 - 0.2f);

    // The floor ends at x = 4 with no wall: the creature stays on it.
    Steer({300, 0}, 2.0f);
    EXPECT_LE(creaturePosition().x, 4.05f) << "at the floor's edge, within the physics margin";
    EXPECT_GT(creaturePosition().x, 3.0f);
    EXPECT_NEAR(creaturePosition().y, 0, 0.05f) << "it did not fall";
}

TEST_F(PlayTest, WalkingBackNeverTakesTheCreatureBelowTheBottomOfTheScreen) {
    SendAndLand();
    // A camera that stays where it is, so the bottom of the screen does not follow the creature back.
    cameraController->DisableTargetFollow();
    Press(kCentre);
    DragTo(kCentre - Vector2(0, 300));
    float lowest = 1e9f;
    // The lowest z is taken over all 120 frames, not just at the end, so a brief dip below the
    // screen that is corrected later still fails.
    for (int frame = 0; frame < 120; ++frame) {
        test.Step();
        lowest = std::min(lowest, creaturePosition().z);
    }
    Release(kCentre - Vector2(0, 300));
    // The bottom edge is found by projecting the screen's lower left corner to a fixed depth. With
    // following disabled, the value read after the walk also holds for the frames during it.
    const float bottom = camera->ScreenToWorldPoint({0, 0, CharacterManager::kScreenBottomDepth}).z;
    EXPECT_GE(lowest, bottom - 0.1f);
    EXPECT_LT(lowest, bottom + 0.2f) << "it walked back as far as the screen lets it";
}

TEST_F(PlayTest, TouchesDuringTheJumpNeitherMoveNorBendItsLanding) {
    manager().SendCreature(false);
    hud.joystick->InitJoystick();
    test.Advance(0.3f);
    Press(kCentre);
    DragTo(kCentre + Vector2(300, 0));
    int frames = 0;
    // The frame count keeps a jump that never ends from hanging the test; the assertion after the
    // loop tells that case from a normal landing.
    while (characters().IsLanding() && frames++ < 120) {
        EXPECT_LT(std::abs(creaturePosition().x), 1e-3f) << "in the air the jump alone places it";
        test.Step();
    }
    ASSERT_FALSE(characters().IsLanding());
    // Read on the first frame that is no longer landing. The finger is still held to the right, so
    // the bound leaves a little room for walking that has already begun.
    const float landedX = creaturePosition().x;
    EXPECT_LT(landedX, 0.1f) << "landed on the spawn point, not beside it";
    test.Advance(0.5f);
    EXPECT_GT(creaturePosition().x, landedX + 2.0f) << "the finger still held walks it once it is down";
    Release(kCentre + Vector2(300, 0));
}

TEST_F(PlayTest, WithNothingToShootStandingStillForbidsAttackingAndATargetAllowsIt) {
    game::StickmanDefender& defender = SendAndLand();
    auto* animator = defender.GetComponent<engine::Animator>();
    // Switched on by hand, so finding it off after the step shows that the step cleared it and not
    // that it was never set.
    animator->SetBool("IsShooting", true);
    test.Step();
    EXPECT_FALSE(characters().DefenderMayAttack());
    EXPECT_FALSE(animator->GetBool("IsShooting"));

    engine::GameObject& target = *engine::GameObject::Create("Target");
    // One entry in the level's target list is enough to allow attacking; nothing else changes
    // between the two checks.
    manager().currentLevel->playerTargets.emplace_back(target.AddComponent<game::PlayerTarget>());
    test.Step();
    EXPECT_TRUE(characters().DefenderMayAttack());
    Press(kCentre);
    DragTo(kCentre + Vector2(0, 200));
    EXPECT_FALSE(characters().DefenderMayAttack()) << "steering forbids it";
    EXPECT_TRUE(characters().IsSteered());
    Release(kCentre + Vector2(0, 200));
    test.Step();
    EXPECT_TRUE(characters().DefenderMayAttack());
}

TEST_F(PlayTest, AWonLevelWalksTheCreatureOnForAMomentThenCelebratesAndIgnoresTheJoystick) {
    game::StickmanDefender& defender = SendAndLand();
    auto* animator = defender.GetComponent<engine::Animator>();
    const float from = creaturePosition().z;
    ASSERT_TRUE(defender.healthBarController);
    // The bar has to be up before the win, or finding it hidden afterwards would prove nothing.
    defender.ShowHealthBar();  // as the scene does on landing
    characters().ShowCelebration(true);
    EXPECT_FALSE(defender.healthBarController->gameObject().activeSelf()) << "the fight is over";
    // The two samples fall on either side of the end of the victory walk: at 0.15 s the creature
    // is still walking, at 0.45 s it has stopped and celebrates.
    test.Advance(0.15f);
    EXPECT_TRUE(Walking(defender));
    test.Advance(0.3f);
    const float walked = creaturePosition().z - from;
    EXPECT_NEAR(walked, characters().speed * CharacterManager::kVictoryWalkSeconds, 0.2f);
    EXPECT_FALSE(Walking(defender));
    EXPECT_TRUE(animator->GetBool("IsVictory"));
    EXPECT_FALSE(playgroundCamera->follow) << "the view stays while it walks off";

    Steer({0, 300}, 0.5f);
    // Measured from the same start as the victory walk, so half a second of full forward steering
    // must add almost nothing to the distance already covered.
    EXPECT_NEAR(creaturePosition().z - from, walked, 0.02f) << "input is ignored after a win";
}

TEST_F(PlayTest, ALostLevelIsNotCelebrated) {
    SendAndLand();
    characters().ShowCelebration(false);
    EXPECT_FALSE(characters().InputIgnored());
    const float from = creaturePosition().z;
    test.Advance(0.5f);
    EXPECT_NEAR(creaturePosition().z, from, 0.02f);
}

TEST_F(PlayTest, ADeathWithoutARewardedVideoEndsTheLevelAtOnceAndAnOfferIsMadeOnlyOnce) {
    game::StickmanDefender& defender = SendAndLand();
    int offers = 0;
    engine::Connection counting = characters().onShowSaveMePopup.AddListener([&] { ++offers; });
    // The death event is raised directly, so the test covers the answer to a death without needing
    // a fight to cause one.
    characters().onStickmanDie.Invoke(defender);
    EXPECT_TRUE(manager().GameEnded()) << "no video is ready in this scene";
    EXPECT_EQ(offers, 0);
    EXPECT_EQ(CountEvents("LevelFailed"), 1u);
}

TEST_F(PlayTest, ASecondDeathAfterTheOfferEndsTheLevel) {
    game::StickmanDefender& defender = SendAndLand();
    characters().alreadyShownSaveme = true;
    characters().onStickmanDie.Invoke(defender);
    EXPECT_TRUE(manager().GameEnded());
}

TEST_F(PlayTest, AKeptCreatureSurvivesTheReloadParkedAndARestartDestroysIt) {
    game::StickmanDefender& defender = SendAndLand();
    // The Ref reads as false once its object is destroyed. That lets the same variable show both
    // that the creature survives the reloads and that the restart removes it, where a plain
    // reference would dangle.
    engine::Ref<game::StickmanDefender> kept = &defender;
    characters().SaveCurrentDefender();
    EXPECT_EQ(CharacterManager::previousDefender, kept);
    EXPECT_FALSE(characters().currentGroundDefender);
    EXPECT_EQ(kept->transform().position(), CharacterManager::kParkingPlace);
    LoadGame();
    ASSERT_TRUE(kept) << "it survived the reload";
    // Half a second of simulation gives gravity time to show if the parked creature were still
    // subject to it.
    test.Advance(0.5f);
    EXPECT_EQ(kept->transform().position(), CharacterManager::kParkingPlace) << "parked, not falling";

    // The next level reuses it at the spawn point, at once: full health, its bar up, and no landing
    // (no explosion) since it never jumped.
    kept->health = kept->maxHealth / 2;
    ASSERT_TRUE(kept->healthBarController);
    // The bar is hidden and the health halved before sending, so the checks below show that reuse
    // restores both.
    kept->healthBarController->gameObject().SetActive(false);
    int landings = 0;
    engine::Connection counting =
        characters().onDefenderLanded.AddListener([&](game::StickmanDefender&) { ++landings; });
    // Passing true reuses the kept creature, where the other tests pass false for a new one. It
    // must stand at the spawn point after a single step.
    manager().SendCreature(true);
    test.Step();
    EXPECT_EQ(characters().currentGroundDefender, kept);
    EXPECT_LT(glm::length(kept->transform().position()), 0.05f);
    EXPECT_FALSE(characters().IsLanding());
    EXPECT_EQ(kept->health, kept->maxHealth);
    EXPECT_TRUE(kept->healthBarController->gameObject().activeInHierarchy());
    // Time runs on before the count is read, so a landing event that arrives late is still caught.
    test.Advance(1.2f);
    EXPECT_EQ(landings, 0);

    // Kept and reloaded a second time, this time to be destroyed: both the object and the static
    // reference to it must be gone.
    characters().SaveCurrentDefender();
    LoadGame();
    characters().DestroyPreviousCharacter();
    test.Step();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(CharacterManager::previousDefender);
}

TEST_F(PlayTest, ANewCreatureIsNotCarriedByTheBridgeThatCarriedTheOldOne) {
    SendAndLand();
    characters().SetMoveByTransform(true);
    characters().currentDefender->gameObject().SetActive(true);
    // Sending a new creature has to reset the flag that was set for the old one, or the new one
    // would start out moved by its transform.
    manager().SendCreature(false);
    EXPECT_FALSE(characters().MovesByTransform());
}

TEST_F(PlayTest, WithoutASpawnZoneTheCreatureLandsAtTheOriginAndSaysSo) {
    // Removed before the creature is sent, since the landing place is settled by the sending.
    characters().spawnZone = nullptr;
    SendAndLand();
    EXPECT_TRUE(engine::Log::Contains("CharacterManager: no spawn zone, the creature lands at the origin"));
    EXPECT_LT(glm::length(creaturePosition()), 0.1f);
    Steer({0, 300}, 0.4f);
    EXPECT_GT(creaturePosition().z, 1.0f) << "and it can be walked";
}

TEST_F(PlayTest, ALevelLeftDuringTheJumpLandsNothingInTheNextOne) {
    manager().SendCreature(false);
    // Half a second leaves the creature in mid-jump when the level is reloaded. The pulse record
    // is cleared after the load, so any pulse found later could only come from the abandoned jump
    // finishing.
    test.Advance(0.5f);
    LoadGame();
    engine::Haptics::ClearRecord();
    test.Advance(1.0f);
    EXPECT_FALSE(characters().currentGroundDefender);
    EXPECT_FALSE(characters().IsLanding());
    EXPECT_FALSE(engine::Haptics::last()) << "no landing of the old creature in the new level";
}
