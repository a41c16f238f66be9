#include "content/templates/PremadeWeapons.h"

#include "content/effects/OneShotEffect.h"
#include "content/effects/ParticleLooks.h"
#include "content/ui/ShopItems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/drawing/FiringWeapon.h"
#include "game/drawing/ThrowableWeapon.h"
#include "game/combat/WeaponBullet.h"
#include "game/drawing/Weapon.h"

#include <functional>
#include <map>
#include <string_view>

namespace game {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

constexpr Color STEEL{0.78f, 0.82f, 0.88f, 1};
constexpr Color GOLD{1.0f, 0.78f, 0.2f, 1};
constexpr Color WOOD{0.55f, 0.35f, 0.18f, 1};
constexpr Color DARK{0.16f, 0.17f, 0.2f, 1};
constexpr Color RED{0.9f, 0.2f, 0.18f, 1};

// One shape of a weapon's model, in the weapon's local units (about 0.35 long in all).
void Piece(engine::GameObject& weapon, PrimitiveType type, Color color, Vector3 position, Vector3 scale,
           Vector3 euler = Vector3(0)) {
    engine::GameObject& piece = *engine::CreatePrimitive(type, {}, *weapon.scene());
    piece.transform().SetParent(&weapon.transform(), false);
    piece.transform().SetLocalPosition(position);
    piece.transform().SetLocalScale(scale);
    piece.transform().SetLocalEulerAngles(euler);
    piece.layer = weapon.layer;
    if (auto* renderer = piece.GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(engine::MakeMaterial("Weapon", color));
    // The weapon's root collider is the one that hits.
    if (auto* collider = piece.GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

template <class T>
T& Root(engine::Scene& scene, const std::string& name) {
    engine::GameObject& root = *engine::GameObject::Create(name, scene);
    root.layer = engine::Layers::NameToLayer("Projectile");
    return *root.AddComponent<T>();
}

Weapon& Sword(engine::Scene& scene) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Sword");
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cube, STEEL, {0, 0.17f, 0}, {0.04f, 0.28f, 0.012f});
    Piece(o, PrimitiveType::Cube, GOLD, {0, 0.03f, 0}, {0.14f, 0.025f, 0.03f});
    Piece(o, PrimitiveType::Cylinder, WOOD, {0, -0.03f, 0}, {0.03f, 0.035f, 0.03f});
    Piece(o, PrimitiveType::Sphere, GOLD, {0, -0.075f, 0}, Vector3(0.04f));
    return weapon;
}

Weapon& Axe(engine::Scene& scene) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Axe");
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, WOOD, {0, 0.06f, 0}, {0.03f, 0.16f, 0.03f});
    Piece(o, PrimitiveType::Cube, STEEL, {0.055f, 0.18f, 0}, {0.1f, 0.09f, 0.015f});
    Piece(o, PrimitiveType::Cube, DARK, {0.0f, 0.18f, 0}, {0.04f, 0.05f, 0.03f});
    return weapon;
}

Weapon& Hammer(engine::Scene& scene) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Hammer");
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, WOOD, {0, 0.05f, 0}, {0.032f, 0.15f, 0.032f});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.2f, 0}, {0.16f, 0.08f, 0.08f});
    return weapon;
}

Weapon& Shuriken(engine::Scene& scene) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Shuriken");
    weapon.splitInThree = true;
    engine::GameObject& o = weapon.gameObject();
    for (float angle : {0.0f, 45.0f, 90.0f, 135.0f})
        Piece(o, PrimitiveType::Cube, STEEL, {0, 0, 0}, {0.2f, 0.035f, 0.01f}, {0, 0, angle});
    Piece(o, PrimitiveType::Cylinder, DARK, {0, 0, 0}, {0.05f, 0.008f, 0.05f}, {90, 0, 0});
    return weapon;
}

Weapon& Bomb(engine::Scene& scene) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Bomb");
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Sphere, DARK, {0, 0, 0}, Vector3(0.16f));
    Piece(o, PrimitiveType::Cylinder, WOOD, {0.02f, 0.09f, 0}, {0.015f, 0.03f, 0.015f}, {0, 0, -25});
    Piece(o, PrimitiveType::Sphere, {1.0f, 0.6f, 0.1f, 1}, {0.035f, 0.125f, 0}, Vector3(0.03f));
    return weapon;
}

Weapon& Blaster(engine::Scene& scene, engine::GameObject& bullet) {
    auto& weapon = Root<FiringWeapon>(scene, "Blaster");
    weapon.bulletPrefab = &bullet;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cube, RED, {0, 0.1f, 0}, {0.07f, 0.14f, 0.05f});
    Piece(o, PrimitiveType::Cylinder, STEEL, {0, 0.2f, 0}, {0.035f, 0.04f, 0.035f});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.02f, 0.04f}, {0.05f, 0.08f, 0.04f}, {20, 0, 0});
    return weapon;
}

Weapon& Spear(engine::Scene& scene) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Spear");
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, WOOD, {0, 0.08f, 0}, {0.022f, 0.2f, 0.022f});
    Piece(o, PrimitiveType::Cube, STEEL, {0, 0.3f, 0}, {0.05f, 0.05f, 0.012f}, {0, 0, 45});
    return weapon;
}

Weapon& Trident(engine::Scene& scene) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Trident");
    weapon.splitInThree = true;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, GOLD, {0, 0.06f, 0}, {0.022f, 0.18f, 0.022f});
    Piece(o, PrimitiveType::Cube, GOLD, {0, 0.24f, 0}, {0.14f, 0.02f, 0.02f});
    for (float x : {-0.06f, 0.0f, 0.06f})
        Piece(o, PrimitiveType::Cube, GOLD, {x, 0.29f, 0}, {0.018f, 0.1f, 0.018f});
    return weapon;
}

Weapon& Bow(engine::Scene& scene, engine::GameObject& bullet) {
    auto& weapon = Root<FiringWeapon>(scene, "Bow");
    weapon.bulletPrefab = &bullet;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cube, WOOD, {0.03f, 0.2f, 0}, {0.025f, 0.16f, 0.025f}, {0, 0, -20});
    Piece(o, PrimitiveType::Cube, WOOD, {0.03f, 0.0f, 0}, {0.025f, 0.16f, 0.025f}, {0, 0, 20});
    Piece(o, PrimitiveType::Cube, STEEL, {-0.01f, 0.1f, 0}, {0.006f, 0.34f, 0.006f});
    return weapon;
}

Weapon& Pistol(engine::Scene& scene, engine::GameObject& bullet) {
    auto& weapon = Root<FiringWeapon>(scene, "Pistol");
    weapon.bulletPrefab = &bullet;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.02f, 0}, {0.04f, 0.09f, 0.05f}, {15, 0, 0});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.08f, 0.04f}, {0.045f, 0.045f, 0.14f});
    return weapon;
}

Weapon& Laser(engine::Scene& scene, engine::GameObject& bullet) {
    auto& weapon = Root<FiringWeapon>(scene, "Laser");
    weapon.bulletPrefab = &bullet;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cube, STEEL, {0, 0.1f, 0}, {0.06f, 0.16f, 0.06f});
    Piece(o, PrimitiveType::Cylinder, {0.3f, 0.9f, 1.0f, 1}, {0, 0.2f, 0}, {0.03f, 0.04f, 0.03f});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.02f, 0.04f}, {0.05f, 0.08f, 0.04f}, {20, 0, 0});
    return weapon;
}

Weapon& Bazooka(engine::Scene& scene, engine::GameObject& bullet) {
    auto& weapon = Root<FiringWeapon>(scene, "Bazooka");
    weapon.bulletPrefab = &bullet;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, {0.3f, 0.45f, 0.25f, 1}, {0, 0.12f, 0}, {0.07f, 0.2f, 0.07f});
    Piece(o, PrimitiveType::Cylinder, DARK, {0, 0.32f, 0}, {0.08f, 0.02f, 0.08f});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.06f, 0.06f}, {0.04f, 0.07f, 0.04f});
    return weapon;
}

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

engine::GameObject& Bullet(engine::Scene& scene, const BulletLook& look) {
    engine::GameObject& bullet = *engine::CreatePrimitive(look.shape, look.name, scene);
    bullet.transform().SetLocalScale(look.scale);
    bullet.layer = engine::Layers::NameToLayer("Projectile");
    if (auto* renderer = bullet.GetComponent<engine::MeshRenderer>()) {
        auto glow = engine::MakeMaterial("Bullet", look.color);
        glow->lit = false;
        renderer->SetSharedMaterial(glow);
    }
    auto& shot = *bullet.AddComponent<WeaponBullet>();
    shot.isGrowingBullet = look.growing;
    shot.isPiercingProjectile = look.piercing;
    return bullet;
}

// Where a thrown weapon lands: a burst of its own.
void ImpactOf(Weapon& weapon, engine::GameObject& effect) {
    if (auto* throwable = dynamic_cast<ThrowableWeapon*>(&weapon)) throwable->impactParticles = &effect;
}

}  // namespace

std::vector<PremadeWeapon> PremadeWeapons::Build(engine::Scene& scene) {
    // Shapes are unit sized: a cylinder stands along y, turned to fly along z by the bullet's look.
    engine::GameObject& orb =
        Bullet(scene, {"Blaster Bullet", PrimitiveType::Sphere, Vector3(0.14f), {1.0f, 0.85f, 0.3f, 1}, true});
    engine::GameObject& arrow =
        Bullet(scene, {"Arrow", PrimitiveType::Cube, {0.03f, 0.03f, 0.4f}, {0.6f, 0.4f, 0.2f, 1}});
    engine::GameObject& round =
        Bullet(scene, {"Pistol Bullet", PrimitiveType::Sphere, Vector3(0.08f), {1.0f, 0.95f, 0.6f, 1}});
    engine::GameObject& bolt =
        Bullet(scene, {"Laser Bolt", PrimitiveType::Cube, {0.05f, 0.05f, 0.5f}, {0.3f, 0.9f, 1.0f, 1}, false, true});
    engine::GameObject& rocket =
        Bullet(scene, {"Rocket", PrimitiveType::Sphere, {0.16f, 0.16f, 0.3f}, {0.35f, 0.5f, 0.3f, 1}, true});
    engine::GameObject& sparks = OneShotEffect(scene, "Weapon Sparks", particles::Sparkle);
    engine::GameObject& blast = OneShotEffect(scene, "Weapon Blast", particles::Explosion);
    using Builder = std::function<Weapon&()>;
    const std::map<std::string_view, Builder> builders = {
        {"Weapon_Sword", [&]() -> Weapon& { return Sword(scene); }},
        {"Weapon_Axe", [&]() -> Weapon& { return Axe(scene); }},
        {"Weapon_Hammer", [&]() -> Weapon& { return Hammer(scene); }},
        {"Weapon_Shuriken", [&]() -> Weapon& { return Shuriken(scene); }},
        {"Weapon_Bomb", [&]() -> Weapon& { return Bomb(scene); }},
        {"Weapon_Blaster", [&]() -> Weapon& { return Blaster(scene, orb); }},
        {"Weapon_Spear", [&]() -> Weapon& { return Spear(scene); }},
        {"Weapon_Trident", [&]() -> Weapon& { return Trident(scene); }},
        {"Weapon_Bow", [&]() -> Weapon& { return Bow(scene, arrow); }},
        {"Weapon_Pistol", [&]() -> Weapon& { return Pistol(scene, round); }},
        {"Weapon_Laser", [&]() -> Weapon& { return Laser(scene, bolt); }},
        {"Weapon_Bazooka", [&]() -> Weapon& { return Bazooka(scene, rocket); }},
    };
    std::vector<PremadeWeapon> weapons;
    for (const ShopWeapon& item : ShopWeapons()) {
        const auto builder = builders.find(item.itemName);
        if (builder == builders.end()) {
            engine::Log::Error(std::string("Weapon row: no model for ") + item.itemName);
            continue;
        }
        Weapon& weapon = builder->second();
        // Held tilted forward in the hand, at the size it was shown at.
        weapon.localRotationIngame = {0, 0, -20};
        weapon.scaleIngame = Vector3(1.0f);
        ImpactOf(weapon, std::string_view(item.itemName) == "Weapon_Bomb" ? blast : sparks);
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
    if (!set.built) {
        set.weapons = Build(engine::World::Current().templates());
        set.built = true;
    }
    return set.weapons;
}

Weapon* PremadeWeapons::Find(std::string_view itemName) {
    for (const PremadeWeapon& weapon : InWorld())
        if (weapon.itemName == itemName) return weapon.weapon;
    return nullptr;
}

}  // namespace game
