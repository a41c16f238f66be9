#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/WeaponCollect.h"
#include "support/TestWorld.h"

namespace {

engine::GameObject& KinematicBox(const char* name, engine::Vector3 position) {
    engine::GameObject& body = *engine::GameObject::Create(name);
    body.transform().SetPosition(position);
    body.AddComponent<engine::BoxCollider>();
    body.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return body;
}

}  // namespace

// A weapon lying in the level becomes what the defender throws when the defender walks into it; anything
// else passes it by.
TEST(WeaponCollect, TheDefenderThatTouchesItThrowsItsWeaponFromThenOnAndThePickupGoes) {
    TestWorld test;
    engine::GameObject& weaponType = *engine::GameObject::Create("Axe");
    engine::GameObject& pickup = *engine::GameObject::Create("Pickup");
    pickup.transform().SetPosition({0, 0.5f, 3});
    pickup.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    pickup.AddComponent<game::WeaponCollect>()->weaponType = &weaponType;
    const engine::Ref<engine::GameObject> pickupRef = &pickup;

    engine::GameObject& crate = KinematicBox("Crate", {0, 0.5f, 3});
    test.Advance(0.1f);
    EXPECT_TRUE(pickupRef) << "a crate does not take it";
    crate.transform().SetPosition({10, 0.5f, 3});

    // The defender touches it with a drawn part, a child of the defender, as on a rigged creature.
    engine::GameObject& defender = *engine::GameObject::Create("Defender");
    auto& fighter = *defender.AddComponent<game::StickmanDefender>();
    engine::GameObject& arm = KinematicBox("Arm", {0, 0.5f, 0});
    arm.transform().SetParent(&defender.transform());
    test.Advance(0.1f);
    EXPECT_TRUE(pickupRef);
    arm.transform().SetPosition({0, 0.5f, 3});
    test.Advance(0.1f);
    EXPECT_EQ(fighter.currentProjectile.get(), &weaponType);
    EXPECT_FALSE(pickupRef) << "taken";
}

// A creature that holds a drawn weapon lets it go for the one it picks up: the shots would otherwise start
// wherever the picked weapon's template lies.
TEST(WeaponCollect, AWeaponHeldInTheHandGoesForThePickedOne) {
    TestWorld test;
    engine::GameObject& weaponType = *engine::GameObject::Create("Hammer");
    engine::GameObject& pickup = *engine::GameObject::Create("Pickup");
    pickup.transform().SetPosition({0, 0.5f, 0});
    pickup.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    pickup.AddComponent<game::WeaponCollect>()->weaponType = &weaponType;

    engine::GameObject& defender = *engine::GameObject::Create("Defender");
    auto& fighter = *defender.AddComponent<game::StickmanDefender>();
    engine::GameObject& held = *engine::GameObject::Create("Drawn Sword");
    held.transform().SetParent(&defender.transform());
    fighter.HoldWeapon(held);
    const engine::Ref<engine::GameObject> heldRef = &held;
    engine::GameObject& arm = KinematicBox("Arm", {0, 0.5f, 0});
    arm.transform().SetParent(&defender.transform());
    test.Advance(0.1f);

    EXPECT_EQ(fighter.currentProjectile.get(), &weaponType);
    EXPECT_FALSE(fighter.HasWeapon()) << "thrown from the body, as a creature without a drawn weapon";
    EXPECT_FALSE(heldRef) << "the drawn weapon is let go";
}
