/*
 * Breaks money blocks and counts the copies they leave in the active scene. MakeTemplates creates
 * an inactive particle object and an inactive bonus, and MakeBlock hands both to a block together
 * with its bonus probability. The tests then tell apart a normal break, a block carried by an
 * enemy and a block broken without a reward.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/combat/StickmanEnemy.h"
#include "game/rewards/MoneyBlock.h"
#include "support/TestWorld.h"

using game::MoneyBlock;

namespace {

// An object due to be destroyed can still be in the scene's list, so it is left out of the count.
int Count(const char* name) {
    int count = 0;
    for (const auto& object : engine::World::Current().scenes().GetActiveScene().objects())
        if (object->name == name && !object->destroyRequested()) ++count;
    return count;
}

struct Templates {
    engine::GameObject* particles;
    engine::GameObject* bonus;
};

// The templates keep their plain names, so a count of names ending in (Clone) finds the copies
// alone.
Templates MakeTemplates() {
    Templates t{engine::GameObject::Create("Money Particles"), engine::GameObject::Create("Bonus")};
    t.particles->SetActive(false);
    t.bonus->SetActive(false);
    return t;
}

MoneyBlock& MakeBlock(const Templates& t, float probability) {
    engine::GameObject& object = *engine::GameObject::Create("Block");
    object.transform().SetPosition({3, 1, 8});
    auto& block = *object.AddComponent<MoneyBlock>();
    block.moneyParticles = t.particles;
    block.probableObject = t.bonus;
    block.apparitionProbability = probability;
    // Added to the block's position (3, 1, 8), this puts the bonus at (3, 0.5, 8), the place
    // checked below.
    block.localSpawningOffset = {0, -0.5f, 0};
    return block;
}

TEST(MoneyBlock, TheBonusComesWithItsProbabilityAndTheParticlesAlways) {
    // At 0 and 1 the result is certain for all 40 blocks, so exact counts can be expected.
    for (float probability : {0.0f, 1.0f}) {
        TestWorld world;
        // A fixed seed gives the same draws on each run.
        engine::Random::InitState(7);
        const Templates t = MakeTemplates();
        constexpr int kBlocks = 40;
        for (int i = 0; i < kBlocks; ++i) {
            MoneyBlock& block = MakeBlock(t, probability);
            block.SpawnMoney();
            block.SpawnMoney();  // touched twice: breaks once
            EXPECT_FALSE(block.gameObject().activeSelf());
        }
        EXPECT_EQ(Count("Money Particles(Clone)"), kBlocks) << probability;
        EXPECT_EQ(Count("Bonus(Clone)"), probability > 0 ? kBlocks : 0) << probability;
        for (const auto& object : world.world().scenes().GetActiveScene().objects())
            if (object->name == "Bonus(Clone)")
                EXPECT_NEAR(glm::distance(object->transform().position(), engine::Vector3(3, 0.5f, 8)), 0,
                            1e-4f);
    }
}

TEST(MoneyBlock, ABlockOnAnEnemyStaysAndOneBrokenForNothingReleasesNoBonus) {
    TestWorld world;
    const Templates t = MakeTemplates();
    MoneyBlock& carried = MakeBlock(t, 1);
    // With an enemy on the same object, hiding the block would hide the enemy too, so it stays
    // active but still gives its bonus.
    carried.gameObject().AddComponent<game::StickmanEnemy>();
    carried.SpawnMoney();
    EXPECT_TRUE(carried.gameObject().activeSelf());
    EXPECT_EQ(Count("Bonus(Clone)"), 1);

    MoneyBlock& trapped = MakeBlock(t, 1);
    trapped.DestroyWithoutSpawningMoney();
    EXPECT_FALSE(trapped.gameObject().activeSelf());
    EXPECT_EQ(Count("Bonus(Clone)"), 1);
    // One set of particles from each block: breaking for nothing withholds the bonus, not the
    // effect.
    EXPECT_EQ(Count("Money Particles(Clone)"), 2);
}

}  // namespace
