/*
 * Covers the creature in combat: how its weapons throw and fire, how it takes blows, dies and
 * revives, and how trigger volumes react when it crosses them. Tests with a weapon follow one
 * order: add an enemy, hold the weapon, find objectives, then attack, which makes the shots to
 * inspect. Since the fixture switches the animator off, attacks happen only when called here.
 * Waits are chosen to fall just before and just after the moment a state should change.
 */
#include <gtest/gtest.h>

#include "DefenderFixture.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/combat/FiringWeapon.h"
#include "game/combat/OnDefenderEnterTrigger.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/ThrowableWeapon.h"
#include "game/combat/WeaponBullet.h"
#include "game/screens/DamagePanel.h"
#include "game/screens/UIManager.h"
#include "game/screens/FxManager.h"

namespace game {
namespace {

// A weapon held in the creature's right hand: a visible stick with a collider.
template <class W = Weapon>
W& HoldWeapon(StickmanDefender& defender, engine::Scene& store) {
    // The first object is a prototype in `store`; the creature holds a copy of it, parented before
    // its local position is set.
    engine::GameObject& weapon = *engine::CreatePrimitive(engine::PrimitiveType::Cube, "Held Weapon", store);
    weapon.transform().SetLocalScale({0.1f, 0.5f, 0.1f});
    weapon.layer = engine::Layers::NameToLayer("Projectile");  // as weapons are made
    weapon.AddComponent<W>();
    engine::GameObject& held = *engine::Instantiate(weapon, &defender.transform());
    held.transform().SetLocalPosition({0.4f, 1.0f, 0.2f});
    defender.HoldWeapon(held);
    // The copy's component, so options a test sets on it, such as splitInThree, act on the held
    // weapon and not on the prototype.
    return *held.GetComponent<W>();
}

TEST_F(DefenderTest, ADrawnWeaponLeavesTheHandOnEachThrowAndGrowsBack) {
    // With 50 health the enemy outlasts the shots and remains an objective.
    AddEnemy({0, 0, 3}, 50);
    Weapon& weapon = HoldWeapon(*defender, test.world().templates());
    auto* renderer = weapon.GetComponent<engine::MeshRenderer>();
    // Taken before the throw, as the weapon's scale changes while it grows back.
    const engine::Vector3 size = weapon.transform().localScale();
    defender->FindObjectivesToAttack();
    defender->DoRangedAttack();
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_NEAR(Shots().front()->transform().localScale().y, size.y, 1e-4) << "thrown at its own size";
    EXPECT_FALSE(renderer->enabled()) << "gone from the hand";
    test.Advance(0.1f);
    EXPECT_FALSE(renderer->enabled());
    // Now 0.17 seconds after the throw: hidden at 0.1, visible but under half size here, full size
    // by 0.37.
    test.Advance(0.07f);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_LT(weapon.transform().localScale().y, size.y * 0.5f) << "growing back";
    test.Advance(0.2f);
    EXPECT_NEAR(weapon.transform().localScale().y, size.y, 1e-4);

    // The tap's extra shot leaves it in the hand.
    defender->DoExtraAttack();
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(DefenderTest, ASplittingWeaponThrowsThreeShotsFannedThirtyFourDegrees) {
    AddEnemy({0, 0, 3}, 50);
    HoldWeapon<ThrowableWeapon>(*defender, test.world().templates()).splitInThree = true;
    defender->FindObjectivesToAttack();
    defender->DoRangedAttack();
    test.Step();
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    // The first shot listed is the straight one, and the other two are measured against it.
    const engine::Vector3 middle = shots[0]->GetComponent<engine::Rigidbody>()->velocity();
    std::vector<float> angles;
    for (size_t i = 1; i < 3; ++i) {
        const engine::Vector3 side = shots[i]->GetComponent<engine::Rigidbody>()->velocity();
        // The fan turns the direction only; the speed stays the same.
        EXPECT_NEAR(glm::length(side), glm::length(middle), 1e-3);
        angles.push_back(engine::SignedAngle(middle, side, engine::vec3::up));
    }
    // Sorting makes the check independent of which side was thrown first.
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], -34, 0.5f);
    EXPECT_NEAR(angles[1], 34, 0.5f);
}

TEST_F(DefenderTest, AFiringWeaponStaysInTheHandAndShootsItsBulletsFromTheMuzzle) {
    // The prefab lives in the templates scene, outside the active scene that Shots() searches.
    engine::GameObject& bullet = *engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Bullet",
                                                           test.world().templates());
    bullet.transform().SetLocalScale(engine::Vector3(0.2f));
    bullet.AddComponent<WeaponBullet>()->isGrowingBullet = true;
    FiringWeapon& gun = HoldWeapon<FiringWeapon>(*defender, test.world().templates());
    gun.bulletPrefab = &bullet;
    Stickman& enemy = AddEnemy({0, 0, 3}, 5);
    defender->FindObjectivesToAttack();
    defender->DoRangedAttack();
    ASSERT_EQ(Shots().size(), 1u);
    // Examined before any step, while the shot is still at its starting place and size.
    engine::GameObject& shot = *Shots().front();
    EXPECT_TRUE(shot.GetComponent<WeaponBullet>());
    EXPECT_LT(glm::distance(shot.transform().position(), gun.transform().position()), 1e-3f);
    EXPECT_LT(shot.transform().localScale().x, 0.01f) << "grows out of the muzzle";
    const engine::Vector3 flight = glm::normalize(enemy.transform().position() - gun.transform().position());
    // A dot product above 0.999 means within about 2.6 degrees of the line to the enemy.
    EXPECT_GT(glm::dot(shot.transform().forward(), flight), 0.999f) << "nose first";
    // Unlike a thrown weapon, the gun is not hidden by its own shot.
    EXPECT_TRUE(gun.GetComponent<engine::MeshRenderer>()->enabled());
    test.Advance(1.0f);
    // One bullet takes one health: 5 becomes 4.
    EXPECT_EQ(enemy.health, 4);
}

TEST_F(DefenderTest, ABlowKnocksTheCreatureAwayFromTheAttacker) {
    // Clears earlier haptics, so that the last one read below comes from this blow.
    engine::Haptics::ClearRecord();
    engine::GameObject& attacker = *engine::GameObject::Create("Spike");
    // Placed at +x, so that away from it means -x.
    attacker.transform().SetPosition({1, 0, 0});
    defender->GetDamage(1, &attacker);
    EXPECT_TRUE(defender->KnockedBack());
    test.Step();
    EXPECT_LT(defender->GetComponent<engine::Rigidbody>()->velocity().x, -1) << "away, along -x";
    ASSERT_TRUE(engine::Haptics::last());
    EXPECT_EQ(engine::Haptics::last()->type, engine::HapticType::Medium);
    EXPECT_EQ(defender->health, 9);

    defender->GetDamage(1, &attacker);  // a second blow during the knock-back hurts without a second push
    EXPECT_EQ(defender->health, 8);
    // The second blow must not prolong the knock-back, which is over after this wait.
    test.Advance(0.12f);
    EXPECT_FALSE(defender->KnockedBack());
    EXPECT_NEAR(glm::length(defender->GetComponent<engine::Rigidbody>()->velocity()), 0, 0.5f) << "stopped";
}

TEST_F(DefenderTest, TheRedOverlayShowsBelowTwentyPercentAndGoesAboveIt) {
    engine::GameObject& panelObject = *engine::GameObject::Create("Damage Panel");
    auto& overlay = *panelObject.AddComponent<engine::Image>();
    auto& panel = *panelObject.AddComponent<DamagePanel>();
    panel.overlay = &overlay;
    auto& screens = *engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    screens.damagePanel = &panel;
    manager().uIManager = &screens;
    // Regeneration would shift the health during the waits, for example from 1.9 to above the
    // limit of 2.
    defender->regeneratesHealth = false;
    // The rows run in order on one panel, each starting from the state the last one left. That is
    // why 2 appears twice: after 3 the overlay stays hidden, after 1.9 it stays shown.
    struct Step {
        float health;
        bool shown;
    };
    // 20 % of 10 is 2: at exactly 2 nothing changes either way.
    for (const Step s : {Step{3, false}, Step{2, false}, Step{1.9f, true}, Step{2, true}, Step{2.1f, false}}) {
        defender->health = s.health;
        // Long enough for the fade to finish, since the alpha is compared with its end value.
        test.Advance(0.35f);
        EXPECT_EQ(panel.shown(), s.shown) << s.health;
        EXPECT_NEAR(overlay.color.a, s.shown ? panel.shownAlpha : 0, 1e-4) << s.health;
    }
}

TEST_F(DefenderTest, ARevivedCreatureComesBackAfterHalfASecondFullAndUnhurtForASecond) {
    // A template only; the revival is expected to make the "Nova(Clone)" looked up below.
    engine::GameObject& nova = *engine::GameObject::Create("Nova", test.world().templates());
    auto& fx = *engine::GameObject::Create("FxManager")->AddComponent<FxManager>();
    fx.energyNova = &nova;
    manager().fxManager = &fx;
    int deaths = 0;
    engine::Connection counting = defender->OnStickmanDeath.AddListener([&] { ++deaths; });
    // 10 is the full health, so this kills at once and switches the object off.
    defender->DecreaseHealth(10);
    EXPECT_FALSE(defender->gameObject().activeSelf());
    defender->Revive();
    // 0.45 and then 0.55 seconds lie on either side of the half-second delay.
    test.Advance(0.45f);
    EXPECT_FALSE(defender->gameObject().activeSelf());
    test.Advance(0.1f);
    ASSERT_TRUE(defender->gameObject().activeSelf());
    EXPECT_EQ(defender->health, 10);
    EXPECT_TRUE(defender->spinParticles->isPlaying());
    EXPECT_TRUE(engine::GameObject::Find("Nova(Clone)"));
    defender->DecreaseHealth(4);
    EXPECT_EQ(defender->health, 10) << "unhurt during the first second";
    // The creature has been back for about 1.05 seconds after this, just past its protected
    // second.
    test.Advance(1.0f);
    EXPECT_FALSE(defender->isDead);
    defender->DecreaseHealth(10);
    EXPECT_EQ(deaths, 2) << "a second death is a death";
}


TEST_F(DefenderTest, AWaveTriggerFiresOnceForTheCreatureAndNeverForAnEnemy) {
    engine::GameObject& volume = *engine::GameObject::Create("WaveTrigger");
    volume.transform().SetPosition({0, 1, 3});
    auto& box = *volume.AddComponent<engine::BoxCollider>();
    box.SetSize({6, 3, 0.5f});
    box.SetIsTrigger(true);
    auto& trigger = *volume.AddComponent<OnDefenderEnterTrigger>();

    Stickman& enemy = AddEnemy({0, 0, 6});
    // With a body of its own the enemy takes part in physics, so the count of 0 comes from what it
    // is, not from being unable to move or touch.
    enemy.gameObject().AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    enemy.transform().SetPosition({0, 1, 3});
    test.Advance(0.1f);
    EXPECT_EQ(waves->wavesAskedFor, 0) << "an enemy walking in does nothing";

    // In, out and in again: two entries, but a single wave is asked for.
    for (float z : {3.0f, 0.0f, 3.0f}) {
        defender->transform().SetPosition({0, 0.01f, z});
        test.Advance(0.1f);
    }
    EXPECT_EQ(waves->wavesAskedFor, 1);
    EXPECT_TRUE(trigger.alreadyCalled);
    // Without isFinishLine, crossing the volume does not end the level.
    EXPECT_FALSE(manager().GameEnded());
}

TEST_F(DefenderTest, TheFinishLineWinsTheLevelWhenTheCreatureCrossesIt) {
    engine::GameObject& volume = *engine::GameObject::Create("FinishLine");
    volume.transform().SetPosition({0, 0.5f, 3});
    auto& box = *volume.AddComponent<engine::BoxCollider>();
    box.SetSize({6, 1, 1});
    box.SetIsTrigger(true);
    // The same component as the wave trigger; this flag turns a crossing into a win.
    volume.AddComponent<OnDefenderEnterTrigger>()->isFinishLine = true;
    // The box spans z from 2.5 to 3.5, so the creature at the origin is still outside.
    test.Advance(0.1f);
    EXPECT_FALSE(manager().GameEnded());
    defender->transform().SetPosition({0, 0.01f, 3});
    test.Advance(0.1f);
    EXPECT_TRUE(manager().GameEnded());
    // Staying inside the volume for several steps must not report the win again.
    EXPECT_EQ(CountEvents("LevelPassed"), 1u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The shipped first level, walked: its wave-free course is won by crossing the finish line, and only then.
TEST_F(DefenderTest, TheShippedFinishLineIsARealTriggerTheCreatureCrosses) {
    const auto loaded = LevelLoader::LoadFolder(ShippedContentPath() / "levels", test.world().templates());
    ASSERT_FALSE(loaded.levels.empty());
    // The loaded level stays a template; its copy is what the creature walks.
    engine::GameObject& level = *engine::Instantiate(loaded.levels.front()->gameObject());
    engine::GameObject* volume = nullptr;
    for (auto* trigger : level.GetComponentsInChildren<OnDefenderEnterTrigger>())
        if (trigger->isFinishLine) volume = &trigger->gameObject();
    ASSERT_TRUE(volume);
    const engine::Vector3 line = volume->transform().position();
    // Three short of the volume's centre along the course; the second move puts the creature right
    // on it.
    defender->transform().SetPosition(line - engine::Vector3(0, 0, 3));
    test.Advance(0.2f);
    EXPECT_FALSE(manager().GameEnded()) << "short of the line";
    defender->transform().SetPosition({line.x, line.y + 0.05f, line.z});
    test.Advance(0.2f);
    EXPECT_TRUE(manager().GameEnded());
}

}  // namespace
}  // namespace game
