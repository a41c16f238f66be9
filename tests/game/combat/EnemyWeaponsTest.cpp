/*
 * Checks what hurts whom in a fight: enemy bullets, a charging gun, a killer trigger, a blast,
 * thrown shots against a crate, and money blocks. Nearly all of it goes through the physics: a
 * test calls Play, places or throws objects, lets time pass and reads health, listener counts or
 * whether a Ref still holds. FireBullet and Shot make the two kinds of missile without a shooter,
 * so a test controls the path and the moment. MoneyBlockHit instead calls the block directly, once
 * for each row of a table.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "content/templates/EnemyTemplates.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/BulletController.h"
#include "game/combat/CrateController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/Projectile.h"
#include "game/combat/RadialExplosion.h"
#include "game/combat/ShootingWeapon.h"
#include "game/rewards/MoneyBlock.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Copies the real bullet template and sets its speed by hand, so no gun, aim or charge plays a
// part.
GameObject& FireBullet(Vector3 from, Vector3 velocity) {
    GameObject& bullet = *engine::Instantiate(*game::EnemyTemplates::Bullet(), from, engine::kIdentity);
    bullet.GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
    return bullet;
}

// A defender's shot: a small weightless ball on the "Projectile" layer, thrown (or only held) at 10 m/s.
GameObject& Shot(Vector3 from, Vector3 velocity, bool thrown = true) {
    GameObject& shot = *GameObject::Create("Shot");
    shot.layer = engine::Layers::NameToLayer("Projectile");
    shot.transform().SetPosition(from);
    shot.transform().SetLocalScale(Vector3(0.2f));
    auto& body = *shot.AddComponent<engine::Rigidbody>();
    // Keeps the flight straight; the tests aim at the crate by height as well as by direction.
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    shot.AddComponent<engine::BoxCollider>();
    shot.AddComponent<game::Projectile>()->isThrown = thrown;
    return shot;
}

}  // namespace

TEST_F(EnemyFight, AnEnemyBulletHurtsTheDefenderItHitsAndNothingElse) {
    Play();
    // Four metres at 8 m/s take half a second, so one second is enough for the hit. The health of
    // 99 afterwards means one point lost out of 100.
    FireBullet({0, 1, 4}, {0, 0, -8});
    test.Advance(1);
    EXPECT_EQ(defender().health, 99);
    engine::Ref<GameObject> intoWall(&FireBullet({-2, 1, 14}, {0, 0, -8}));
    // Climbs away at 2 m/s from a height of 3, so it meets nothing and only its lifetime can end
    // it.
    engine::Ref<GameObject> intoNothing(&FireBullet({3, 3, 0}, {0, 2, 0}));
    test.Advance(1);
    EXPECT_FALSE(intoWall) << "a wall ends a bullet";
    EXPECT_TRUE(intoNothing);
    // Together with the second before, the bullet has now had 4.1 s; it was still there after 1 s.
    test.Advance(3.1f);
    EXPECT_FALSE(intoNothing) << "a bullet that hits nothing is gone after its lifetime";
    EXPECT_EQ(defender().health, 99);
}

TEST_F(EnemyFight, AChargingGunFiresWhereTheDefenderStoodWhenTheChargeBegan) {
    Play();
    auto& archer = Spawn("StickmanArcher", {3, 0, 6});
    // Keeps the archer at its place, so that the line of fire changes only through the defender's
    // move.
    archer.movesTowardsTarget = false;
    auto* gun = archer.gameObject().GetComponentInChildren<game::ShootingWeapon>();
    ASSERT_TRUE(gun);
    gun->loadsBeforShooting = true;  // the rule, which the archer template does without
    int shots = 0;
    engine::Connection counting = gun->OnShotFired.AddListener([&] { ++shots; });
    // The defender steps aside as soon as the charge has begun.
    Vector3 aimedAt{0}, flight{0}, firedFrom{0};
    bool moved = false;
    const game::StickmanEnemy* firedBy = nullptr;
    AdvanceWatching(1.3f, [&] {
        // The archer's body is squashed while it charges, so a height scale below 0.99 shows that
        // the charge has begun. The mark is copied before the defender moves, and `moved` makes
        // this happen once.
        if (!moved && archer.transform().localScale().y < 0.99f) {
            aimedAt = gun->markedPosition;
            defender().transform().SetPosition({-4, 0, 2});
            moved = true;
        }
        // A flight of length 0 means that no bullet has been seen yet, so the first one found is
        // recorded and later ones are ignored.
        for (auto* bullet : engine::FindObjectsOfType<game::BulletController>())
            if (glm::length(flight) == 0) {
                flight = bullet->GetComponent<engine::Rigidbody>()->velocity();
                firedFrom = bullet->transform().position();
                firedBy = bullet->stickmanEnemy.get();
            }
    });
    ASSERT_TRUE(moved);
    EXPECT_NEAR(glm::length(aimedAt), 0, 0.1f) << "marked at the defender's first spot";
    // Has to stop the test here, because a zero flight can't be normalized below.
    ASSERT_GT(glm::length(flight), 1) << "no bullet flew";
    // From where the bullet was first seen: the archer may turn after the shot, and the random wait
    // before it fires decides how far.
    const Vector3 toMark = glm::normalize(aimedAt - firedFrom);
    // Tight enough to tell the two spots apart. From the archer at (3, 6) on the ground, the way
    // to the mark at (0, 0) is (−3, −6) and to the defender's new place at (−4, 2) it is (−7, −4);
    // their directions have a dot product of about 0.83.
    EXPECT_GT(glm::dot(glm::normalize(flight), toMark), 0.99f);
    EXPECT_EQ(firedBy, &archer);
    EXPECT_EQ(shots, 1);
}

TEST_F(EnemyFight, ADefenderInAKillerTriggerLosesItsAttackOncePerCooldown) {
    Play();
    GameObject& trap = *GameObject::Create("Trap");
    trap.transform().SetPosition({0, 0.5f, 0});
    auto& volume = *trap.AddComponent<engine::BoxCollider>();
    volume.SetSize({2, 1, 2});
    volume.SetIsTrigger(true);
    // The trigger's owner is a fighter on the trap itself, and made invincible so that blows can't
    // remove it during the test.
    auto& owner = *trap.AddComponent<game::Stickman>();
    owner.invincible = true;
    auto& killer = *trap.AddComponent<game::KillerTrigger>();
    killer.attack = 2;
    killer.cooldown = 0.5f;
    killer.stickmanParent = &owner;
    // The extra 0.05 s takes in the blow due at 2.0 s.
    test.Advance(2.05f);
    // Blows at 0, 0.5, 1.0, 1.5 and 2.0 s.
    EXPECT_NEAR(defender().health, 100 - 2 * 5, 2.01f);
    // Five blows of 2 leave 90, and the tolerance above allows one blow more or fewer at the
    // edges. This bound asks for at least four: three would leave 94.
    EXPECT_LT(defender().health, 100 - 2 * 3);
}

TEST_F(EnemyFight, ABlastHurtsAndPushesEveryEnemyInItButTheInvincible) {
    Play();
    auto& hit = Spawn("StickmanEnemy", {3, 0, 6});
    hit.health = 2 * game::RadialExplosion::kBlastDamage;  // survives the blast, so it can be read after
    auto& spared = Spawn("StickmanEnemy", {4, 0, 5});
    spared.invincible = true;
    test.Advance(0.5f);
    const float before = hit.health, sparedBefore = spared.health;
    GameObject& blast = *GameObject::Create("Blast");
    // Midway between the two spawn points: each is 0.5 away in x and z and 1 in height, about 1.22
    // in all, well within the radius of 2.
    blast.transform().SetPosition({3.5f, 1, 5.5f});
    auto& sphere = *blast.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(2);
    sphere.SetIsTrigger(true);
    blast.AddComponent<game::RadialExplosion>();
    // Short on purpose for the reading: the blast needs a moment of physics to find whom it
    // touches, and little else can change health in that time.
    test.Advance(0.05f);
    EXPECT_EQ(hit.health, before - game::RadialExplosion::kBlastDamage);
    EXPECT_EQ(spared.health, sparedBefore);
    // Being spared covers the reaction too: no hurt sequence runs.
    EXPECT_FALSE(spared.hurtSequence);
}

TEST_F(EnemyFight, ACrateCountsOnlyThrownShotsAndAtMostOneATenthOfASecond) {
    Play();
    GameObject& object = *GameObject::Create("Crate");
    object.transform().SetPosition({3, 0.6f, 8});
    object.AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1.2f, 1.2f});
    auto& crate = *object.AddComponent<game::CrateController>();
    crate.hitsToDestroy = 3;
    int hits = 0;
    engine::Connection counting = crate.OnPlayerTargetHit.AddListener([&hits] { ++hits; });
    engine::Ref<GameObject> crateRef(&object);
    // The crate puts itself on its layer when it starts, not when the component is added.
    test.Step();
    EXPECT_EQ(object.layer, engine::Layers::NameToLayer("Destroyable"));
    // Flies at the crate just as the later shots do and differs only in isThrown, so the flag
    // alone decides the count.
    Shot({3, 0.6f, 6.6f}, {0, 0, 10}, /*thrown=*/false);
    test.Advance(0.3f);
    EXPECT_EQ(hits, 0) << "a weapon still in the hand does not count";
    FireBullet({3, 0.6f, 6.6f}, {0, 0, 8});
    test.Advance(0.3f);
    EXPECT_EQ(hits, 0) << "nor does an enemy bullet";
    // Two shots 0.05 s apart: the second comes within the crate's cooldown.
    Shot({2.9f, 0.6f, 6.6f}, {0, 0, 10});
    // The crate's near face is at 8 − 0.6 = 7.4, so a shot from 6.6 needs at most 0.08 s. Both
    // shots of the pair take equally long and arrive 0.05 s apart, inside the tenth of a second.
    test.Advance(0.05f);
    Shot({3.1f, 0.6f, 6.6f}, {0, 0, 10});
    test.Advance(0.3f);
    EXPECT_EQ(hits, 1);
    Shot({3, 0.6f, 6.6f}, {0, 0, 10});
    test.Advance(0.3f);
    EXPECT_EQ(hits, 2);
    // Two of three hits are counted, so it must still stand; the shot that was ignored took
    // nothing off.
    EXPECT_TRUE(crateRef);
    Shot({3, 0.6f, 6.6f}, {0, 0, 10});
    test.Advance(0.3f);
    EXPECT_EQ(hits, 3);
    EXPECT_FALSE(crateRef) << "broken on the third counted shot, silently without effects";
}

// One row of the table: how the block is set up (probability, partOfEnemy) and what must follow
// (spawnsBonus, staysActive).
struct MoneyCase {
    const char* name;
    float probability;
    bool partOfEnemy;
    bool spawnsBonus;
    bool staysActive;
};

class MoneyBlockHit : public EnemyFight, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyBlockHit, ReleasesItsMoneyAndByChanceItsBonus) {
    const MoneyCase c = GetParam();
    Play();
    // Burst and bonus are made among the templates, and a copy gets "(Clone)" after its name, so
    // the searches below find copies and not these originals.
    GameObject& burst = *GameObject::Create("Burst", test.world().templates());
    GameObject& bonus = *GameObject::Create("Bonus", test.world().templates());
    // For the enemy case the block component sits on a spawned enemy; otherwise it has an object
    // of its own.
    GameObject* holder = c.partOfEnemy ? &Spawn("StickmanEnemy", {3, 0, 12}).gameObject() : nullptr;
    GameObject& object = holder ? *holder : *GameObject::Create("Block");
    auto& block = *object.AddComponent<game::MoneyBlock>();
    block.moneyParticles = &burst;
    block.probableObject = &bonus;
    block.apparitionProbability = c.probability;
    block.localSpawningOffset = {0, -0.5f, 0};
    test.Step();
    block.SpawnMoney();
    // The burst of money comes in every case, whatever the chance of the bonus.
    EXPECT_EQ(engine::GameObject::Find("Burst(Clone)") != nullptr, true);
    EXPECT_EQ(engine::GameObject::Find("Bonus(Clone)") != nullptr, c.spawnsBonus);
    EXPECT_EQ(object.activeSelf(), c.staysActive);
}

// Probabilities 0 and 1 take the luck out of the draw. A free block switches itself off after
// paying, while one on an enemy stays active. The lambda turns each row's name into the test's
// suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MoneyBlockHit,
                         ::testing::Values(MoneyCase{"NeverTheBonus", 0, false, false, false},
                                           MoneyCase{"AlwaysTheBonus", 1, false, true, false},
                                           MoneyCase{"PartOfAnEnemyStays", 1, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyFight, AnEnemyWalkingIntoAMoneyBlockBreaksItForNothing) {
    Play();
    GameObject& bonus = *GameObject::Create("Bonus", test.world().templates());
    GameObject& object = *GameObject::Create("Block");
    object.transform().SetPosition({3, 0.75f, 6});
    object.AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.5f, 1.5f});
    auto& block = *object.AddComponent<game::MoneyBlock>();
    block.probableObject = &bonus;
    // With a certain bonus, its absence at the end shows that the enemy's touch doesn't take the
    // paying path.
    block.apparitionProbability = 1;
    // Walks straight at the block on its way to a defender behind it.
    defender().transform().SetPosition({3, 0, 2});
    Spawn("StickmanEnemy", {3, 0, 10});
    test.Advance(4);
    // The block is switched off rather than destroyed, so the reference can still be read.
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(engine::GameObject::Find("Bonus(Clone)"), nullptr);
}
