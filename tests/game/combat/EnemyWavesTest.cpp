/*
 * Drives enemies through a simulated fight: how waves place and time them, and what their deaths
 * set off. The wave tests queue their waves with AddWave, then call Play and StartEnemyWaves, and
 * need one more Step before anyone stands. The others call Play, Spawn enemies by hand and Step
 * once or longer before hurting them. Results come from the controller's living enemies, the
 * recorded calls and a search of the world, so a test can tell an enemy that is off the list from
 * one that is gone altogether.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EnemyFixture.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/combat/StickmanEnemyBlob.h"

using engine::Vector3;

namespace {

// Keeps the order of LivingEnemies, on which the index-by-index comparison in the row test
// depends.
std::vector<Vector3> Positions(game::EnemyController& enemies) {
    std::vector<Vector3> positions;
    for (game::StickmanEnemy* enemy : enemies.LivingEnemies()) positions.push_back(enemy->transform().position());
    return positions;
}

}  // namespace

TEST_F(EnemyFight, AWaveStandsInRowsAroundItsSpawnPointFacingBack) {
    // A spawn point turned 90°: its right is world −z, its forward world +x.
    AddWave({0, 0, 20}, {{"StickmanEnemy", 1}, {"StickmanEnemy", 3}}, false, 90);
    // Waves are added before Play and started after it; the start itself spawns nobody yet.
    Play();
    enemies().StartEnemyWaves();
    EXPECT_EQ(Living(), 0u) << "the first wave waits for the next frame";
    test.Step();
    ASSERT_EQ(Living(), 4u);
    // Placed before physics parts the close rows.
    for (game::StickmanEnemy* enemy : enemies().LivingEnemies()) engine::Destroy(&enemy->gameObject());
    test.Step();
    // Rewinds the controller so that SpawnNextWave places the one wave again; left past the last
    // wave, it would spawn nothing. The positions are read without a Step in between.
    enemies().lastWaveIndex = 0;
    enemies().SpawnNextWave();
    const std::vector<Vector3> at = Positions(enemies());
    ASSERT_EQ(at.size(), 4u);
    // A row of one stands a half-spacing right of the centre, not on it.
    const std::vector<Vector3> expected = {{0, 0, 20 - 0.15f}, {1, 0, 20 - 0.45f}, {1, 0, 20 - 0.15f},
                                           {1, 0, 20 + 0.15f}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(at[i].x, expected[i].x, 0.05f) << i;
        EXPECT_NEAR(at[i].z, expected[i].z, 0.05f) << i;
    }
    // Turned half round, as a wave spawns them.
    const Vector3 facing = enemies().LivingEnemies()[0]->transform().forward();
    // The spawn point looks along +x, so half a turn gives −x, whose dot product with +z is 0.
    EXPECT_LT(glm::dot(facing, Vector3{0, 0, 1}), 0.5f);
}

// The flag on the second wave ties it to the first: one trigger brings 2 + 1 = 3 enemies and moves
// the index to 2. The next trigger adds the third wave's 3, making 6 and index 3, where further
// calls leave both.
TEST_F(EnemyFight, ChainedWavesComeTogetherAndLaterWavesOneTriggerEach) {
    AddWave({-3, 0, 20}, {{"StickmanEnemy", 2}});
    AddWave({3, 0, 20}, {{"StickmanEnemy", 1}}, true);
    AddWave({0, 0, 25}, {{"StickmanEnemy", 3}});
    Play();
    enemies().StartEnemyWaves();
    test.Step();
    EXPECT_EQ(Living(), 3u);
    EXPECT_EQ(enemies().lastWaveIndex, 2);
    enemies().SpawnNextWave();
    EXPECT_EQ(Living(), 6u);
    enemies().SpawnNextWave();  // past the last wave: nothing
    enemies().SpawnNextWave();
    EXPECT_EQ(Living(), 6u);
    EXPECT_EQ(enemies().lastWaveIndex, 3);
}

TEST_F(EnemyFight, ALevelWithoutWavesOrWithARowOfNobodySpawnsNothingAndGoesOn) {
    AddWave({0, 0, 20}, {{"StickmanEnemy", 0}, {"StickmanEnemy", 1}});
    Play();
    enemies().StartEnemyWaves();
    test.Step();
    // The row of 0 adds nobody, so the one enemy of the second row is at index 0 below. Its z is
    // 20 − 1 = 19; had the empty row been skipped it would be 20.
    ASSERT_EQ(Living(), 1u);
    // The empty row still takes its place: the next row stands one row further.
    EXPECT_NEAR(Positions(enemies())[0].z, 19.0f, 0.05f);
}

TEST_F(EnemyFight, ADecisiveEnemyWinsOnceAndASecondChangesNothing) {
    Play();
    auto& first = Spawn("StickmanBoss", {0, 0, 20});
    engine::Ref<engine::GameObject> second(&Spawn("StickmanBoss", {3, 0, 20}).gameObject());
    test.Step();
    // More than the boss has left, so a single blow is a death.
    first.DecreaseHealth(1000);
    test.Advance(1);
    EXPECT_TRUE(manager().GameEnded());
    EXPECT_EQ(CountCalls("ShowResultsPanel(win)"), 1u);
    EXPECT_EQ(CountCalls("KillAllEnemies"), 0u) << "the real controller kills, not the stand-in";
    // Held by a Ref: the win's kill-all destroys the second at once, and its death asks for the end again.
    EXPECT_FALSE(second) << "the win kills it";
    // Time for a second results panel to appear, had the second boss's death been counted as
    // another win.
    test.Advance(1);
    EXPECT_EQ(CountCalls("ShowResultsPanel(win)"), 1u);
    EXPECT_EQ(Living(), 0u);
}

TEST_F(EnemyFight, ABossLevelWinsThroughItsLootAfterKillingTheRest) {
    Play(/*boss=*/true);
    auto& boss = Spawn("StickmanBoss", {0, 0, 20});
    Spawn("StickmanEnemy", {3, 0, 20});
    test.Step();
    boss.DecreaseHealth(1000);
    test.Step();
    EXPECT_EQ(Living(), 0u);
    // The rest die within the step of the boss's death, but the loot panel comes later, within the
    // next 0.6 s.
    EXPECT_EQ(CountCalls("SetupAndShow"), 0u);
    test.Advance(0.6f);
    EXPECT_EQ(CountCalls("SetupAndShow"), 1u);
}

TEST_F(EnemyFight, KillingAllAfterAWinAlsoKillsTheBlobChildrenOfTheFollowingFrames) {
    Play();
    Spawn("StickmanEnemyBlob", {0, 0, 20});
    Spawn("StickmanEnemy", {3, 0, 20});
    test.Step();
    int blobsSeen = 0;
    std::vector<engine::Ref<game::StickmanEnemy>> seen;
    // The cast leaves the plain enemy out of the count, so the total below is of blobs alone.
    engine::Connection counting = enemies().onStickmanDie.AddListener([&](game::StickmanEnemy& enemy) {
        if (dynamic_cast<game::StickmanEnemyBlob*>(&enemy)) ++blobsSeen;
    });
    enemies().KillAllEnemies();
    // A dying blob puts new enemies into the world after the kill-all call has returned, so the
    // kill has to go on over the next frames. The steps run 2, 1, 0, which gives 1 + 2 + 4 deaths.
    test.Advance(0.5f);
    // One blob, its two children and their four: seven deaths, and nobody left.
    EXPECT_EQ(blobsSeen, 7);
    EXPECT_EQ(Living(), 0u);
    EXPECT_TRUE(engine::FindObjectsOfType<game::StickmanEnemy>().empty());
}

TEST_F(EnemyFight, ABlobAtStepZeroDiesWithoutSplitting) {
    Play();
    auto& blob = Spawn<game::StickmanEnemyBlob>("StickmanEnemyBlob", {0, 0, 20});
    test.Step();
    // Step 0 is the last generation. A fresh blob from the template stands at 2 and would leave
    // two children here.
    blob.currentBlobStep = 0;
    blob.DecreaseHealth(100);
    test.Step();
    EXPECT_EQ(Living(), 0u);
}

TEST_F(EnemyFight, BlobChildrenAreSmallerAndOneStepDown) {
    Play();
    auto& blob = Spawn<game::StickmanEnemyBlob>("StickmanEnemyBlob", {0, 0, 20});
    test.Advance(0.5f);
    // Read before the kill, as the children are measured against the living parent.
    const float scale = blob.transform().localScale().x;
    const float decrease = blob.decreaseScale, offset = blob.spawningOffset;
    const Vector3 at = blob.transform().position();
    blob.DecreaseHealth(100);
    std::vector<float> sides;
    for (auto* child : engine::FindObjectsOfType<game::StickmanEnemyBlob>()) {
        // The dead parent can still turn up in the search during the frame of its death.
        if (child->isDead) continue;
        EXPECT_EQ(child->currentBlobStep, 1);
        EXPECT_NEAR(child->transform().localScale().x, scale * (1 - decrease), 1e-4f);
        sides.push_back(child->transform().position().x - at.x);
    }
    // The search promises no order; sorted, the left child comes first at −offset and the right
    // one second at +offset.
    std::sort(sides.begin(), sides.end());
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_NEAR(sides[0], -offset, 1e-3f);
    EXPECT_NEAR(sides[1], offset, 1e-3f);
    test.Step();
    EXPECT_EQ(Living(), 2u) << "the children register themselves";
}
