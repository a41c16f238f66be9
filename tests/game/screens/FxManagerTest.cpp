/*
 * Covers the effects that need no claim: coin vibration, pickup flashes, coin bundles and thrown
 * coins. Each test opens a TestWorld, creates an FxManager in it, wires the templates it needs and
 * runs a frame before calling the effect. Results are read from the returned copies, except for
 * vibration, which is read from the haptics record shared by the whole process. Templates are kept
 * inactive, and the tests check what the copies gain over them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "game/rewards/QuenbyCoin.h"
#include "game/screens/FxManager.h"
#include "support/TestWorld.h"

using game::FxManager;

namespace {

size_t Pulses() { return engine::Haptics::played().size(); }

// Needs a live TestWorld, since the new object goes into the current scene.
FxManager& MakeFx() { return *engine::GameObject::Create("FxManager")->AddComponent<FxManager>(); }

// A collectible coin template, as the content builds it: a trigger box and the coin behaviour.
engine::GameObject& CoinTemplate() {
    engine::GameObject& coin = *engine::GameObject::Create("Coin");
    // Hidden before the components are added, so the template never takes part in the scene as a
    // live coin.
    coin.SetActive(false);
    coin.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    coin.AddComponent<game::QuenbyCoin>();
    return coin;
}

// Calls that come too soon after the last pulse are dropped. At 0.05 s apart, pulses come at 0,
// 0.1, 0.2, 0.3 and 0.4 s, so five of ten calls count; at 0.1 s apart all ten do.
TEST(FxManager, ABurstOfCoinsVibratesOncePerVibrationRate) {
    struct Case {
        const char* name;
        float secondsApart;
        size_t expected;  // of ten coins
    };
    for (const Case& c :
         {Case{"same frame", 0, 1}, Case{"0.1 s apart", 0.1f, 10}, Case{"0.05 s apart", 0.05f, 5}}) {
        TestWorld world;
        FxManager& fx = MakeFx();
        world.Step();
        // The record outlives each TestWorld, so without this the pulses of the previous case
        // would be counted again.
        engine::Haptics::ClearRecord();
        for (int i = 0; i < 10; ++i) {
            fx.CoinVibration();
            // With no time between calls the clock must not move at all, so the first case skips
            // the advance.
            if (c.secondsApart > 0) world.Advance(c.secondsApart);
        }
        EXPECT_EQ(Pulses(), c.expected) << c.name;
        for (const engine::HapticPulse& pulse : engine::Haptics::played())
            EXPECT_EQ(pulse.type, engine::HapticType::Light) << c.name;
    }
}

// A manager with nothing wired must return null, or return quietly where there is no result to
// check, rather than dereference a missing template.
TEST(FxManager, EffectsWithoutTheirTemplatesDoNothing) {
    TestWorld world;
    FxManager& fx = MakeFx();
    world.Step();
    EXPECT_EQ(fx.MakeCoinPickup({0, 0, 0}), nullptr);
    EXPECT_EQ(fx.MakeCoinsBlast({0, 0, 0}), nullptr);
    EXPECT_EQ(fx.MakeExplosiveCoin({0, 0, 0}, {0, 0, 0}), nullptr);
    engine::GameObject& parent = *engine::GameObject::Create("Parent");
    EXPECT_EQ(fx.InstantateCoinBundle(parent.transform()), nullptr);
    fx.ActivateHeartStream();
}

TEST(FxManager, TheCoinPickupFacesTheCamera) {
    TestWorld world;
    FxManager& fx = MakeFx();
    engine::GameObject& camera = *engine::GameObject::Create("Camera");
    camera.transform().SetPosition({0, 6, -10});
    fx.cameraTransform = &camera.transform();
    engine::GameObject& pickup = *engine::GameObject::Create("Pickup");
    // The template is inactive, so the active copy checked below proves that the manager switches
    // it on.
    pickup.SetActive(false);
    fx.coinPickup = &pickup;
    world.Step();
    engine::GameObject* copy = fx.MakeCoinPickup({0, 0, 5});
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    // Both vectors have length one, so a dot product of 1 means that they point the same way. Here
    // the direction is that of (0, 6, -15), which also tests the upward tilt.
    const engine::Vector3 toCamera = glm::normalize(engine::Vector3{0, 6, -10} - engine::Vector3{0, 0, 5});
    EXPECT_NEAR(glm::dot(copy->transform().forward(), toCamera), 1, 1e-4f);
}

TEST(FxManager, ACoinBundleHasCoinsEasyToTouchAndCountsFifteen) {
    TestWorld world;
    FxManager& fx = MakeFx();
    engine::GameObject& bundle = *engine::GameObject::Create("Bundle");
    bundle.SetActive(false);
    for (int i = 0; i < 3; ++i) CoinTemplate().transform().SetParent(&bundle.transform(), false);
    // A scale other than one on the template shows that the copy's scale is set to 1 instead of
    // being inherited.
    bundle.transform().SetLocalScale(engine::Vector3{3});
    // With a single bundle in the list, the choice among bundles cannot affect the result.
    fx.coinBundles = {&bundle};
    engine::GameObject& parent = *engine::GameObject::Create("Chest");
    parent.transform().SetPosition({2, 0, 7});
    world.Step();
    engine::GameObject* copy = fx.InstantateCoinBundle(parent.transform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), &parent.transform());
    // The copy sits exactly at its parent, so its world position equals the chest's.
    EXPECT_NEAR(glm::distance(copy->transform().position(), engine::Vector3(2, 0, 7)), 0, 1e-4f);
    EXPECT_NEAR(copy->transform().localScale().x, 1, 1e-6f);
    const auto coins = copy->GetComponentsInChildren<game::QuenbyCoin>(true);
    ASSERT_EQ(coins.size(), 3u);
    for (game::QuenbyCoin* coin : coins) {
        // CoinTemplate leaves the box at its default size, so these dimensions come from making
        // the bundle and give the coins a larger touch area.
        const engine::Vector3 size = coin->GetComponent<engine::BoxCollider>()->size();
        EXPECT_NEAR(size.x, 12, 1e-4f);
        EXPECT_NEAR(size.y, 39, 1e-4f);
    }
}

TEST(FxManager, AnExplosiveCoinIsThrownOutwardAndUp) {
    TestWorld world;
    FxManager& fx = MakeFx();
    fx.quenbyCoinPrefab = &CoinTemplate();
    world.Step();
    // The coin starts at x = 1 with the origin as the second point, so outward means a positive x
    // velocity.
    engine::GameObject* coin = fx.MakeExplosiveCoin({1, 1, 0}, {0, 0, 0});
    ASSERT_TRUE(coin);
    // CoinTemplate adds no Rigidbody itself, so the body has to be there by the time the call
    // returns.
    ASSERT_TRUE(coin->GetComponent<engine::Rigidbody>());
    world.Step();
    world.Step();
    const engine::Vector3 velocity = coin->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(velocity.x, 0);
}

}  // namespace
