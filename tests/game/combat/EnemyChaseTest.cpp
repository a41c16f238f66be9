#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

namespace {
bool InsideWallAcross(Vector3 p) { return p.x > -6 && p.x < 1 && p.z > 9 && p.z < 11; }
}  // namespace

TEST_F(EnemyFight, AnEnemyBehindAWallWalksRoundItAndStrikesOncePerCooldown) {
    Play();
    auto& enemy = Spawn("StickmanEnemy", {-3, 0, 18});
    const float cooldown = enemy.attackCooldown, blow = enemy.attack;
    engine::Ref<game::StickmanEnemy> chaser(&enemy);
    float firstBlowAt = -1, seconds = 0;
    bool crossedWall = false;
    AdvanceWatching(12, [&] {
        seconds += 1.0f / 60;
        if (chaser) crossedWall |= InsideWallAcross(chaser->transform().position());
        if (firstBlowAt < 0 && defender().health < 100) firstBlowAt = seconds;
    });
    ASSERT_GT(firstBlowAt, 0) << "never reached the defender";
    EXPECT_FALSE(crossedWall);
    // From the first blow on, one per cooldown however many physics steps they touch.
    const int blows = static_cast<int>((100 - defender().health) / blow + 0.5f);
    const int most = static_cast<int>((12 - firstBlowAt) / cooldown) + 1;
    EXPECT_GE(blows, 2);
    EXPECT_LE(blows, most);
}

TEST_F(EnemyFight, AFarEnemyOnlyFacesTheDefenderUntilItWakesThenStaysAwake) {
    Play();
    auto& enemy = Spawn("StickmanEnemy", {4, 0, 25});
    enemy.enemyActivationRadius = 10;
    test.Advance(1.5f);
    EXPECT_FALSE(enemy.baseEnemyBehaviourActivated);
    EXPECT_NEAR(enemy.transform().position().z, 25, 0.1f) << "an idle enemy does not walk";
    const Vector3 toDefender = glm::normalize(Vector3{-4, 0, -25});
    EXPECT_GT(glm::dot(enemy.transform().forward(), toDefender), 0.99f) << "it faces the defender";
    defender().transform().SetPosition({4, 0, 17});
    test.Advance(0.2f);
    EXPECT_TRUE(enemy.baseEnemyBehaviourActivated);
    defender().transform().SetPosition({0, 0, -8});
    test.Advance(1.5f);
    EXPECT_TRUE(enemy.baseEnemyBehaviourActivated);
    EXPECT_LT(enemy.transform().position().z, 23) << "awake, it chases the defender away";
}

TEST_F(EnemyFight, ShotsOnAnInvincibleEnemyStopItButNeitherPushNorHurt) {
    Play();
    auto& enemy = Spawn("StickmanEnemy", {3, 0, 20});
    test.Advance(1);
    enemy.invincible = true;
    const float health = enemy.health;
    enemy.GetProjectileHit(&defender().gameObject());
    EXPECT_FALSE(enemy.hurtSequence);
    EXPECT_EQ(enemy.health, health);
}

// No shipped level uses another multiplier than 1, so only this shows that a level's own is used.
TEST_F(EnemyFight, AShotHurtsByTheLevelsWeaponDamageMultiplier) {
    Play();
    ASSERT_TRUE(game::GameManager::get()->LevelInPlay());
    game::GameManager::get()->LevelInPlay()->weaponDamageMultiplier = 2.5f;
    auto& enemy = Spawn("StickmanEnemy", {3, 0, 12});
    test.Advance(1);
    const float health = enemy.health;
    enemy.GetProjectileHit(&defender().gameObject());
    EXPECT_FLOAT_EQ(enemy.health, health - 2.5f);
}

TEST_F(EnemyFight, TwoShotsWithinATenthOfASecondPushOnceAndBothHurt) {
    Play();
    auto& enemy = Spawn("StickmanEnemy", {3, 0, 12});
    test.Advance(1);
    const float health = enemy.health;
    const Vector3 before = enemy.transform().position();
    enemy.GetProjectileHit(&defender().gameObject());
    EXPECT_TRUE(enemy.hurtSequence);
    test.Step();
    enemy.GetProjectileHit(&defender().gameObject());
    EXPECT_EQ(enemy.health, health - 2);
    test.Advance(0.15f);
    EXPECT_FALSE(enemy.hurtSequence);
    // Pushed away from the defender (at the origin), along the ground.
    const Vector3 moved = enemy.transform().position() - before;
    EXPECT_GT(glm::dot(Vector3{moved.x, 0, moved.z}, glm::normalize(Vector3{before.x, 0, before.z})), 0.1f);
    EXPECT_LT(glm::length(moved), 1.5f) << "a push, not a throw";
    // And the chase goes on.
    test.Advance(2);
    EXPECT_LT(glm::length(enemy.transform().position()), glm::length(before));
}

TEST_F(EnemyFight, AnEnemyHeldOffTheMeshIsPutBackOnItAndChases) {
    Play();
    // Caught a metre and a half over the floor, as on a ledge the mesh does not cover.
    auto& enemy = Spawn("StickmanEnemy", {3, 1.5f, 15});
    enemy.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    test.Advance(0.5f);
    EXPECT_FALSE(enemy.GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
    test.Advance(3);
    EXPECT_EQ(engine::Log::Count("was off the navigation mesh"), 1u);
    test.Advance(8);
    EXPECT_LT(glm::distance(enemy.transform().position(), defender().transform().position()), 1.5f)
        << "it reached the defender";
}

TEST_F(EnemyFight, AnEnemyFallenOffTheCourseDiesRatherThanStayingUnreachable) {
    Play();
    auto& enemy = Spawn("StickmanEnemy", {30, 0, 10});  // beside the course, over nothing
    engine::Ref<game::StickmanEnemy> fallen(&enemy);
    test.Advance(6);
    EXPECT_FALSE(fallen) << "it is gone";
    EXPECT_EQ(Living(), 0u);
    EXPECT_EQ(engine::Log::Count("fell off the course"), 1u);
}

// A moving bridge is not in the navigation mesh: enemies come to the near edge of the gap and wait there
// for the defender rather than walking off into it.
TEST_F(EnemyFight, EnemiesWaitAtTheEdgeOfAGapTheDefenderCrossedOnABridge) {
    AddBox({0, -0.5f, 42}, {12, 1, 16});  // the far bank, 4 m of gap after the course's end at 30
    Play();
    defender().transform().SetPosition({0, 0, 40});
    auto& enemy = Spawn("StickmanEnemy", {3, 0, 18});
    engine::Ref<game::StickmanEnemy> waiting(&enemy);
    float lowest = 0;
    AdvanceWatching(10, [&] {
        if (waiting) lowest = std::min(lowest, waiting->transform().position().y);
    });
    ASSERT_TRUE(waiting);
    EXPECT_GT(lowest, -0.2f) << "it never fell";
    EXPECT_GT(enemy.transform().position().z, 28.5f) << "it came up to the edge";
    EXPECT_LT(enemy.transform().position().z, 30.0f);
}

// A spawn point placed inside a wall: the enemy does not stay stuck in it; it comes out and reaches the
// defender.
TEST_F(EnemyFight, AnEnemySpawnedInsideAWallComesOutAndChases) {
    Play();
    auto& enemy = Spawn("StickmanEnemy", {-3, 0, 10});  // in the wall across the middle
    engine::Ref<game::StickmanEnemy> chaser(&enemy);
    float closest = 1e9f;
    AdvanceWatching(14, [&] {
        if (chaser)
            closest = std::min(closest, glm::distance(chaser->transform().position(),
                                                      defender().transform().position()));
    });
    ASSERT_TRUE(chaser);
    EXPECT_FALSE(InsideWallAcross(chaser->transform().position())) << "it is out of the wall";
    EXPECT_LT(closest, 1.5f) << "it reached the defender";
}

// A boss knocked off the course dies of the fall, and its level ends through its loot as if it had been
// shot down: the level never waits for an enemy nobody can reach.
TEST_F(EnemyFight, ABossFallenOffTheCourseStillEndsItsLevelThroughTheLoot) {
    Play(/*boss=*/true);
    auto& boss = Spawn("StickmanBoss", {30, 0, 10});  // beside the course, over nothing
    engine::Ref<game::StickmanEnemy> fallen(&boss);
    test.Advance(8);
    EXPECT_FALSE(fallen);
    EXPECT_EQ(engine::Log::Count("fell off the course"), 1u);
    EXPECT_EQ(CountCalls("SetupAndShow"), 1u);
}
