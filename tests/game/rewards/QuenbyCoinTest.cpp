/*
 * Follows a coin from its drop to the ground, through its pickup by the creature, to its flight
 * into the corner of the screen, where it pays. MakeCourse sets up the camera, the balance, the
 * creature's arms and a crate, and the tests call OnTriggerEnter directly to choose which
 * colliders touch the coin and in what order. Picking the coin up and paying for it are separate
 * moments, and both are checked to happen once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/combat/StickmanDefender.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/QuenbyCoin.h"
#include "support/TestWorld.h"

using game::QuenbyCoin;

namespace {

// A camera, a balance with its counter, a creature with two arms and a coin lying ahead of it.
struct Course {
    engine::Camera* camera = nullptr;
    game::CurrencyManager* currency = nullptr;
    engine::BoxCollider* leftArm = nullptr;
    engine::BoxCollider* rightArm = nullptr;
    engine::BoxCollider* crate = nullptr;
    QuenbyCoin* coin = nullptr;
};

Course MakeCourse(TestWorld& world) {
    Course c;
    engine::GameObject& cameraObject = *engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPositionAndRotation({0, 7, -9}, engine::Euler(28, 0, 0));
    c.camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& wallet = *engine::GameObject::Create("CurrencyManager");
    // Kept inactive until the counter is wired, so the manager finds it on waking.
    wallet.SetActive(false);
    c.currency = wallet.AddComponent<game::CurrencyManager>();
    c.currency->currencyText = engine::GameObject::Create("Counter")->AddComponent<engine::Text>();
    wallet.SetActive(true);
    engine::GameObject& creature = *engine::GameObject::Create("Creature");
    creature.AddComponent<game::StickmanDefender>();
    // Walks over the addresses of the two Course fields, so each new collider is stored in leftArm
    // first and then in rightArm.
    for (engine::BoxCollider** arm : {&c.leftArm, &c.rightArm}) {
        engine::GameObject& limb = *engine::GameObject::Create("Arm");
        // The arm itself has no defender component, so the coin can recognise the creature only
        // through the arm's parent.
        limb.transform().SetParent(&creature.transform(), false);
        *arm = limb.AddComponent<engine::BoxCollider>();
    }
    c.crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    engine::GameObject& coin = *engine::GameObject::Create("Coin");
    coin.transform().SetPosition({1, 0.8f, 6});
    coin.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    c.coin = coin.AddComponent<QuenbyCoin>();
    // One step lets the new components start before a test touches them.
    world.Step();
    return c;
}

TEST(QuenbyCoin, DropsOntoTheGroundWhenItAppears) {
    TestWorld world;
    Course c = MakeCourse(world);
    // Halfway through the drop the coin must still be in the air, which rules out a jump straight
    // to the ground.
    world.Advance(QuenbyCoin::kDropSeconds / 2);
    EXPECT_GT(c.coin->transform().position().y, 0.01f);
    // Another full drop time takes the clock well past the end, and the coin must rest at height 0
    // without sliding forward.
    world.Advance(QuenbyCoin::kDropSeconds);
    EXPECT_NEAR(c.coin->transform().position().y, 0, 1e-4f);
    EXPECT_NEAR(c.coin->transform().position().z, 6, 1e-4f);
}

// Two arms reported in the same step, and anything that is not the creature: one pickup, one coin paid.
TEST(QuenbyCoin, TwoLimbsAtOnceCollectItOnceAndTheFlightPaysExactlyOne) {
    TestWorld world;
    Course c = MakeCourse(world);
    const int32_t before = c.currency->currentCoins();
    c.coin->OnTriggerEnter(*c.crate);
    EXPECT_FALSE(c.coin->collected()) << "only the creature collects";
    c.coin->OnTriggerEnter(*c.leftArm);
    c.coin->OnTriggerEnter(*c.rightArm);
    ASSERT_TRUE(c.coin->collected());
    EXPECT_FALSE(c.coin->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(&*c.coin->transform().parent(), &c.camera->transform()) << "it keeps its place on screen";
    world.Step();
    // The pickup alone pays nothing; the coin is added on arrival.
    EXPECT_EQ(c.currency->currentCoins(), before);

    // It heads for the screen's top-right corner, 8 units in front of the camera.
    const engine::Vector3 corner = c.camera->ScreenToWorldPoint({1080, 1920, QuenbyCoin::kFlightDepth});
    float distance = glm::distance(c.coin->transform().position(), corner);
    // The limit of 600 steps ends the test if the coin never arrives.
    for (int frame = 0; frame < 600 && c.coin->gameObject().activeSelf(); ++frame) {
        world.Step();
        // On the step of arrival the coin is switched off, so `distance` keeps the last value
        // measured in flight.
        if (!c.coin->gameObject().activeSelf()) break;
        const float now = glm::distance(c.coin->transform().position(), corner);
        EXPECT_LE(now, distance + 1e-4f);
        // In one step, a sixtieth of a second, the coin may come closer by no more than its speed
        // divided by 60.
        EXPECT_LE(distance - now, QuenbyCoin::kFlightSpeed / 60 + 1e-3f) << "faster than its speed";
        distance = now;
    }
    EXPECT_FALSE(c.coin->gameObject().activeSelf());
    // The last value was taken one step before arrival, so it may exceed the arrival distance by
    // one step of flight.
    EXPECT_LE(distance, QuenbyCoin::kArrivalDistance + QuenbyCoin::kFlightSpeed / 60);
    EXPECT_EQ(c.currency->currentCoins(), before + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::CurrencyManager::COINS), before + 1);
    EXPECT_LT(c.coin->transform().localScale().x, 1 - QuenbyCoin::kShrink + 1e-3f);

    // Switches the collected coin back on and touches it again: it must be the collected state,
    // not just being inactive, that prevents a second payment.
    c.coin->gameObject().SetActive(true);
    c.coin->OnTriggerEnter(*c.leftArm);
    c.coin->gameObject().SetActive(false);
    world.Advance(1.0f);
    EXPECT_EQ(c.currency->currentCoins(), before + 1) << "a collected coin never pays again";
}

TEST(QuenbyCoin, ABiggerColliderIsTallerThanWide) {
    TestWorld world;
    Course c = MakeCourse(world);
    // The given 2 becomes the width and depth, while the height comes out at 6.5.
    c.coin->MakeBiggerCollider(2);
    const engine::Vector3 size = c.coin->GetComponent<engine::BoxCollider>()->size();
    EXPECT_NEAR(size.x, 2, 1e-5f);
    EXPECT_NEAR(size.y, 6.5f, 1e-5f);
    EXPECT_NEAR(size.z, 2, 1e-5f);
}

}  // namespace
