/*
 * Drives a defender by hand, one targeting step at a time, and checks whom it picks, how it turns
 * and what its shots do. A test places enemies or level targets, calls FindObjectivesToAttack to
 * choose CurrentTarget, then fires through DoRangedAttack, the animation or a tap. That order
 * matters, because a shot goes to the target of the latest targeting step. Stepped frames then
 * move the shots and complete destructions, so a removal is followed by a step before the next
 * choice.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DefenderFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/combat/StickmanDefender.h"
#include "engine/physics/CreatePrimitive.h"
#include "game/combat/Projectile.h"
#include "game/course/TargetController.h"

namespace game {
namespace {

// The cases bracket the reach: 3.55 is still shot at, 3.56 is not. Target and animator flag must
// agree in each.
TEST_F(DefenderTest, ShootsWhatIsExactlyInReachAndNothingBeyond) {
    struct Case {
        float distance;
        bool shot;
    };
    for (const Case c : {Case{3.5f, true}, Case{3.55f, true}, Case{3.56f, false}}) {
        // The wave list is emptied so that the enemy destroyed in the previous case is no
        // candidate in this one.
        waves->enemies.clear();
        Stickman& enemy = AddEnemy({0, 0, 0});
        // Level with the creature, so that the distance is along the ground only.
        enemy.transform().SetPosition({0, 0, c.distance});
        defender->FindObjectivesToAttack();
        EXPECT_EQ(defender->CurrentTarget() == &enemy.transform(), c.shot) << c.distance;
        EXPECT_EQ(defender->GetAnimator()->GetBool("IsShooting"), c.shot) << c.distance;
        engine::Destroy(&enemy.gameObject());
        test.Step();
    }
}

// The closest enemy is chosen first and only then checked against the screen. Along the ground the
// two stand 2.6 and 3.3 away, so the nearer one wins, fails the check and leaves no target at all.
TEST_F(DefenderTest, AClosestEnemyOffScreenHidesAFartherOneOnScreen) {
    Stickman& near = AddEnemy({2.6f, 0, 0});
    Stickman& far = AddEnemy({0, 0, 3.3f});
    ASSERT_TRUE(defender->IsOutOfScreen(near.transform()));
    ASSERT_FALSE(defender->IsOutOfScreen(far.transform()));
    defender->FindObjectivesToAttack();
    EXPECT_FALSE(defender->CurrentTarget());
    EXPECT_FALSE(defender->GetAnimator()->GetBool("IsShooting"));

    engine::Destroy(&near.gameObject());
    test.Step();
    defender->FindObjectivesToAttack();
    EXPECT_EQ(defender->CurrentTarget(), &far.transform());
}

// Along the ground the crate is 1.5 away and the enemy about 3.16, the root of 1 + 9, so distance
// alone would pick the crate. It gets its turn once no enemy is left.
TEST_F(DefenderTest, EnemiesComeBeforeTheLevelsTargetsAndTheCreatureTurnsToIt) {
    TargetController& crate = AddTarget({0, 0, 1.5f});
    Stickman& enemy = AddEnemy({1, 0, 3});
    defender->FindObjectivesToAttack();
    EXPECT_EQ(defender->CurrentTarget(), &enemy.transform()) << "though the crate is closer";

    // Turning is a fixed step per call, not a snap.
    const engine::Vector3 toEnemy = glm::normalize(enemy.transform().position() - defender->transform().position());
    // Measured after the first call, which has already turned the creature, so the next call
    // accounts for exactly one more step of rotationSpeed.
    const float before = engine::Angle(defender->transform().forward(), toEnemy);
    defender->FindObjectivesToAttack();
    EXPECT_NEAR(engine::Angle(defender->transform().forward(), toEnemy), before - defender->rotationSpeed, 0.5f);

    engine::Destroy(&enemy.gameObject());
    test.Step();
    defender->FindObjectivesToAttack();
    EXPECT_EQ(defender->CurrentTarget(), &crate.transform());
}

TEST_F(DefenderTest, ShotsFlyToTheTargetAndHurtItOnce) {
    Stickman& first = AddEnemy({0, 0, 3}, 3);
    defender->FindObjectivesToAttack();
    defender->DoRangedAttack();
    ASSERT_EQ(Shots().size(), 1u);
    engine::GameObject* shot = Shots().front();
    EXPECT_EQ(shot->transform().parent(), nullptr);
    EXPECT_NEAR(shot->transform().localScale().x, StickmanDefender::kDefaultShotScale, 1e-5f);
    // Where it strikes, ink splashes.
    bool splashed = false;
    // The splash is looked for after every frame, since it need not last until the end of the 90.
    for (int frame = 0; frame < 90; ++frame) {
        test.Step();
        for (const auto& object : engine::World::Current().scenes().GetActiveScene().objects())
            splashed |= object->name == "Ink Splash(Clone)" &&
                        glm::distance(object->transform().position(), first.transform().position()) < 1.5f;
    }
    EXPECT_EQ(first.health, 2) << "one point from one shot";
    EXPECT_TRUE(Shots().empty()) << "a spent shot vanishes";
    EXPECT_TRUE(splashed);
}

// Here the running animator throws the shots, and the test only repeats the targeting step that
// keeps IsShooting up to date. With 100 health the enemy outlasts the 180 frames, so the health it
// lost equals the number of hits.
TEST_F(DefenderTest, TheShootingAnimationThrowsAShotAtEachRelease) {
    defender->GetAnimator()->SetEnabled(true);
    Stickman& enemy = AddEnemy({0, 0, 3}, 100);
    int shots = 0;
    engine::Connection counting = defender->OnShotFired.AddListener([&] { ++shots; });
    for (int frame = 0; frame < 180; ++frame) {
        defender->FindObjectivesToAttack();
        test.Step();
    }
    EXPECT_GE(enemy.health, 90) << "a throw is a whole animation cycle, not a frame";
    EXPECT_LE(enemy.health, 99);
    // A told shot may still be in the air.
    EXPECT_GE(shots, 100 - enemy.health);
    EXPECT_LE(shots, 100 - enemy.health + 1);

    // Steering (out of reach) stops it.
    enemy.transform().SetPosition({0, 1, 6});
    defender->FindObjectivesToAttack();
    // The first second lets a shot already in the air land, so the health read after it must hold
    // for the next two.
    test.Advance(1.0f);
    const float health = enemy.health;
    test.Advance(2.0f);
    EXPECT_EQ(enemy.health, health);
}

// The target takes two hits, one per round, and must be chosen again after the first. Its removal
// is seen through the Ref, which turns false once the object is gone.
TEST_F(DefenderTest, TargetsFallToRealShotsOnTheirLastHit) {
    TargetController& target = AddTarget({0, 0, 2.5f}, 2);
    engine::Ref<TargetController> alive(&target);
    int hits = 0;
    engine::Connection counting = target.OnPlayerTargetHit.AddListener([&] { ++hits; });
    for (int shot = 0; shot < 2; ++shot) {
        defender->FindObjectivesToAttack();
        ASSERT_EQ(defender->CurrentTarget(), &target.transform());
        defender->DoRangedAttack();
        test.Advance(1.0f);
        EXPECT_EQ(hits, shot + 1);
    }
    test.Step();
    EXPECT_FALSE(alive) << "gone after its last hit";
    EXPECT_TRUE(manager().currentLevel->playerTargets.empty());
}

TEST_F(DefenderTest, APiercingShotHurtsEveryEnemyAndCountsOnTargetsAsItPasses) {
    // A piercing ball through a row: two enemies and a target behind them, all in line.
    engine::GameObject& ball = *engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Piercing Ball",
                                                         test.world().templates());
    ball.AddComponent<Projectile>()->isPiercingProjectile = true;
    defender->currentProjectile = &ball;
    Stickman& a = AddEnemy({0.25f, 0, 1.5f}, 5);
    Stickman& b = AddEnemy({0.25f, 0, 2.5f}, 5);
    TargetController& target = AddTarget({0.25f, 0, 3.4f}, 3);
    int hits = 0;
    engine::Connection counting = target.OnPlayerTargetHit.AddListener([&] { ++hits; });
    // Without the override the closer enemy would be aimed at. Aimed at the second, the ball has
    // to pass through the first on its way and then go on to the target.
    defender->overridenTarget = &b.transform();
    defender->FindObjectivesToAttack();
    defender->DoRangedAttack();
    test.Advance(1.4f);
    EXPECT_EQ(a.health, 4);
    EXPECT_EQ(b.health, 4);
    EXPECT_EQ(hits, 1) << "once for the shot, however long it stays inside";
}

// A tap on an enemy in reach fires an extra shot at once and makes it the preferred target for 2 s; a tap
// on one out of reach only marks it, and the next targeting step drops it.
TEST_F(DefenderTest, ATapOnAnEnemyFiresAnExtraShotAndPrefersItForTwoSeconds) {
    Stickman& near = AddEnemy({-0.6f, 0, 2.0f});
    Stickman& tapped = AddEnemy({0.6f, 0, 3.2f});  // 3.4 from the creature
    defender->FindObjectivesToAttack();
    ASSERT_EQ(defender->CurrentTarget(), &near.transform());

    TapOn(tapped.transform().position());
    EXPECT_EQ(defender->overridenTarget.get(), &tapped.transform());
    EXPECT_EQ(Shots().size(), 1u) << "the extra shot, aimed at the last step's target";
    defender->FindObjectivesToAttack();
    EXPECT_EQ(defender->CurrentTarget(), &tapped.transform()) << "preferred to the closer one";

    test.Advance(2.1f);
    defender->FindObjectivesToAttack();
    EXPECT_FALSE(defender->overridenTarget) << "forgotten 2 s after the tap";
    EXPECT_EQ(defender->CurrentTarget(), &near.transform());

    Stickman& far = AddEnemy({0.3f, 0, 5.5f});
    const size_t shotsBefore = Shots().size();
    // The press marks it within its frame; the targeting step after it drops it.
    const engine::Vector3 screen = camera->WorldToScreenPoint(far.transform().position());
    engine::Input::queue().PressButton({screen.x, screen.y});
    test.Step();
    // One frame of 1/60 s is about 0.0167, so the limit of 0.02 leaves room for a single frame
    // since the mark.
    EXPECT_LT(defender->overridenTargetNullificationCounter, 0.02f) << "marked by the press, a frame ago";
    EXPECT_EQ(Shots().size(), shotsBefore) << "no shot out of reach";
    engine::Input::queue().ReleaseButton({screen.x, screen.y});
    test.Step();
    defender->FindObjectivesToAttack();
    EXPECT_FALSE(defender->overridenTarget);
    EXPECT_EQ(defender->CurrentTarget(), &near.transform());
}

// No targeting step runs before the tap, so the extra shot has nothing to aim at, yet the enemy is
// still marked.
TEST_F(DefenderTest, ATapWithoutATargetOfTheLastStepFiresNothing) {
    Stickman& enemy = AddEnemy({0, 0, 2.5f});
    TapOn(enemy.transform().position());
    EXPECT_EQ(defender->overridenTarget.get(), &enemy.transform());
    EXPECT_TRUE(Shots().empty());
}

}  // namespace
}  // namespace game
