/*
 * Turns the shop's weapon rows into ready weapon templates. Build first makes the bullets and
 * one-shot effects the weapons share, then hands them to the model function of each shop row and
 * collects the results under the row's name and icon. InWorld runs Build once per world and keeps
 * the list, and Find looks a weapon up in that list by name.
 */
#include "content/templates/PremadeWeapons.h"

#include "content/effects/OneShotEffect.h"
#include "content/effects/ParticleLooks.h"
#include "content/templates/WeaponModels.h"
#include "content/ui/ShopItems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/WeaponBullet.h"
#include "game/drawing/ThrowableWeapon.h"
#include "game/drawing/Weapon.h"

#include <string_view>

namespace game {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// What a firing weapon fires: a `WeaponBullet`, so that it flies nose first (and the weapon in the hand
// stays shown: only a weapon thrown whole leaves the hand). Each gun has its own.
struct BulletLook {
    const char* name;
    PrimitiveType shape;
    Vector3 scale;  // world units: bullets fly at the scene root
    Color color;
    bool growing = false;
    bool piercing = false;
};

// Makes one bullet template. `sparks` is bound as the listener's target and copied, unrotated, at
// the point of each impact, so it must stay alive as long as the bullets do.
engine::GameObject& Bullet(engine::Scene& scene, const BulletLook& look, engine::GameObject& sparks) {
    engine::GameObject& bullet = *engine::CreatePrimitive(look.shape, look.name, scene);
    bullet.transform().SetLocalScale(look.scale);
    bullet.layer = engine::Layers::NameToLayer("Projectile");
    if (auto* renderer = bullet.GetComponent<engine::MeshRenderer>()) {
        // Each bullet gets a material of its own, so its colour and the unlit setting touch no
        // other object.
        auto glow = engine::MakeMaterial("Bullet", look.color);
        glow->lit = false;
        renderer->SetSharedMaterial(glow);
    }
    auto& shot = *bullet.AddComponent<WeaponBullet>();
    shot.isGrowingBullet = look.growing;
    shot.isPiercingProjectile = look.piercing;
    // Sparks where it strikes.
    shot.OnImpact.AddPersistentListener<engine::GameObject>(
        &sparks,
        [](engine::GameObject& effect, Vector3 at) { engine::Instantiate(effect, at, engine::kIdentity); });
    return bullet;
}

}  // namespace

// Caches nothing: each call makes new bullets and weapons in `scene`.
std::vector<PremadeWeapon> PremadeWeapons::Build(engine::Scene& scene) {
    // Shapes are unit sized: a cylinder stands along y, turned to fly along z by the bullet's look.
    engine::GameObject& sparks = OneShotEffect(scene, "Weapon Sparks", particles::Sparkle);
    engine::GameObject& blast = OneShotEffect(scene, "Weapon Blast", particles::Explosion);
    engine::GameObject& orb =
        Bullet(scene, {"Blaster Bullet", PrimitiveType::Sphere, Vector3(0.14f), {1.0f, 0.85f, 0.3f, 1}, true},
               sparks);
    engine::GameObject& arrow =
        Bullet(scene, {"Arrow", PrimitiveType::Cube, {0.03f, 0.03f, 0.4f}, {0.6f, 0.4f, 0.2f, 1}}, sparks);
    engine::GameObject& round = Bullet(
        scene, {"Pistol Bullet", PrimitiveType::Sphere, Vector3(0.08f), {1.0f, 0.95f, 0.6f, 1}}, sparks);
    // The trailing flags go by position, growing then piercing: the bolt pierces and keeps its
    // size, while the orb and the rocket pass a single true and grow.
    engine::GameObject& bolt = Bullet(
        scene, {"Laser Bolt", PrimitiveType::Cube, {0.05f, 0.05f, 0.5f}, {0.3f, 0.9f, 1.0f, 1}, false, true},
        sparks);
    engine::GameObject& rocket = Bullet(
        scene, {"Rocket", PrimitiveType::Sphere, {0.16f, 0.16f, 0.3f}, {0.35f, 0.5f, 0.3f, 1}, true}, sparks);
    // The order matters: the entries are all game objects, so two swapped ones would still compile
    // and give guns the wrong bullet.
    const WeaponShots shots{orb, arrow, round, bolt, rocket, sparks, blast};
    std::vector<PremadeWeapon> weapons;
    for (const ShopWeapon& item : ShopWeapons()) {
        // A row without a model is logged and skipped, so the result can be shorter than the
        // shop's list and its indexes need not match.
        if (!item.model) {
            engine::Log::Error(std::string("Weapon row: no model for ") + item.itemName);
            continue;
        }
        Weapon& weapon = item.model(scene, shots);
        // Held tilted forward in the hand, at the size it was shown at.
        weapon.localRotationIngame = {0, 0, -20};
        weapon.scaleIngame = Vector3(1.0f);
        // Only throwables still lacking an impact effect get the sparks; one set by the model
        // function stays.
        if (auto* throwable = dynamic_cast<ThrowableWeapon*>(&weapon); throwable && !throwable->impactParticles)
            throwable->impactParticles = &sparks;
        weapons.push_back({item.itemName, item.icon, &weapon});
    }
    return weapons;
}

namespace {
struct WorldWeapons {
    bool built = false;
    std::vector<PremadeWeapon> weapons;
};
}  // namespace

const std::vector<PremadeWeapon>& PremadeWeapons::InWorld() {
    WorldWeapons& set = engine::WorldLocal<WorldWeapons>();
    // The flag, not the list's size, marks the work as done, so an empty result is not built
    // again. It is set after Build returns, so a model function must not call InWorld or Find.
    if (!set.built) {
        set.weapons = Build(engine::World::Current().templates());
        set.built = true;
    }
    return set.weapons;
}

// Compares names exactly, and the first match in row order wins. The first call in a world builds
// the whole set.
Weapon* PremadeWeapons::Find(std::string_view itemName) {
    for (const PremadeWeapon& weapon : InWorld())
        if (weapon.itemName == itemName) return weapon.weapon;
    return nullptr;
}

}  // namespace game
