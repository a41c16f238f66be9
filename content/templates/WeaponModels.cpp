/*
 * Assembles weapon objects out of coloured primitive shapes. A builder first calls Root, which
 * makes the object on the projectile layer with a throwing or firing component, then sets what
 * that component needs, such as a bullet, and adds the shapes through Piece. Root has to come
 * first because Piece copies the root's scene and layer. The result goes back as a Weapon
 * reference, so thrown and fired weapons fit the same WeaponModel signature. That shared signature
 * is also why builders that use no shot still accept the set.
 */
#include "content/templates/WeaponModels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CreatePrimitive.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/FiringWeapon.h"
#include "game/combat/ThrowableWeapon.h"

namespace game {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// Tints shared between models: changing one recolours the pieces that use it, as GOLD does for the
// sword's guard and the whole trident. One-off colours, such as the bomb's spark, are written at
// their piece.
constexpr Color STEEL{0.78f, 0.82f, 0.88f, 1};
constexpr Color GOLD{1.0f, 0.78f, 0.2f, 1};
constexpr Color WOOD{0.55f, 0.35f, 0.18f, 1};
constexpr Color DARK{0.16f, 0.17f, 0.2f, 1};
constexpr Color RED{0.9f, 0.2f, 0.18f, 1};

// One shape of a weapon's model, in the weapon's local units (about 0.35 long in all).
void Piece(engine::GameObject& weapon, PrimitiveType type, Color color, Vector3 position, Vector3 scale,
           Vector3 euler = Vector3(0)) {
    // Made in the weapon's own scene, so parent and child stay together whichever scene the
    // builder was given.
    engine::GameObject& piece = *engine::CreatePrimitive(type, {}, *weapon.scene());
    // False means no world pose is preserved; the three setters below then place the shape
    // relative to the weapon, wherever the root stands.
    piece.transform().SetParent(&weapon.transform(), false);
    piece.transform().SetLocalPosition(position);
    piece.transform().SetLocalScale(scale);
    piece.transform().SetLocalEulerAngles(euler);
    // Copied once: the root's layer must be set before its pieces are added, and a later change to
    // the root does not reach them here.
    piece.layer = weapon.layer;
    if (auto* renderer = piece.GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(engine::MakeMaterial("Weapon", color));
    // The weapon's root collider is the one that hits.
    if (auto* collider = piece.GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

// T must be a component that converts to Weapon, because the builders return it as one. The layer
// is set before the component is added, so it is in place for both the component and Piece.
template <class T>
T& Root(engine::Scene& scene, const std::string& name) {
    engine::GameObject& root = *engine::GameObject::Create(name, scene);
    root.layer = engine::Layers::NameToLayer("Projectile");
    return *root.AddComponent<T>();
}

}  // namespace

Weapon& SwordModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Sword");
    engine::GameObject& o = weapon.gameObject();
    // The model stacks along y. With a unit cube, a blade 0.28 long about 0.17 runs from 0.03 to
    // 0.31, so it starts inside the guard.
    Piece(o, PrimitiveType::Cube, STEEL, {0, 0.17f, 0}, {0.04f, 0.28f, 0.012f});
    Piece(o, PrimitiveType::Cube, GOLD, {0, 0.03f, 0}, {0.14f, 0.025f, 0.03f});
    Piece(o, PrimitiveType::Cylinder, WOOD, {0, -0.03f, 0}, {0.03f, 0.035f, 0.03f});
    Piece(o, PrimitiveType::Sphere, GOLD, {0, -0.075f, 0}, Vector3(0.04f));
    return weapon;
}

Weapon& AxeModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Axe");
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, WOOD, {0, 0.06f, 0}, {0.03f, 0.16f, 0.03f});
    // The blade sits to one side: 0.1 wide about x 0.055, it spans 0.005 to 0.105. The dark block
    // below, 0.04 wide about 0, overlaps its inner edge and ties it to the handle.
    Piece(o, PrimitiveType::Cube, STEEL, {0.055f, 0.18f, 0}, {0.1f, 0.09f, 0.015f});
    Piece(o, PrimitiveType::Cube, DARK, {0.0f, 0.18f, 0}, {0.04f, 0.05f, 0.03f});
    return weapon;
}

Weapon& HammerModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Hammer");
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, WOOD, {0, 0.05f, 0}, {0.032f, 0.15f, 0.032f});
    // Centred on the handle, so unlike the axe's blade it sticks out equally, 0.08 to each side.
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.2f, 0}, {0.16f, 0.08f, 0.08f});
    return weapon;
}

Weapon& ShurikenModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Shuriken");
    weapon.splitInThree = true;
    engine::GameObject& o = weapon.gameObject();
    // A bar through the centre gives two points, so four bars 45 degrees apart make eight. An
    // angle of 180 would just repeat the bar at 0.
    for (float angle : {0.0f, 45.0f, 90.0f, 135.0f})
        Piece(o, PrimitiveType::Cube, STEEL, {0, 0, 0}, {0.2f, 0.035f, 0.01f}, {0, 0, angle});
    // The cylinder's thin axis is y; the 90 degree turn about x points it along z, so the hub
    // shows its round face together with the bars.
    Piece(o, PrimitiveType::Cylinder, DARK, {0, 0, 0}, {0.05f, 0.008f, 0.05f}, {90, 0, 0});
    return weapon;
}

Weapon& BombModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Bomb");
    // Chosen instead of the usual sparks. The member is a reference, so this is the address of the
    // game object itself: that object must outlive its use by the weapon, while the WeaponShots
    // struct need not.
    weapon.impactParticles = &shots.blast;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Sphere, DARK, {0, 0, 0}, Vector3(0.16f));
    // The fuse leans 25 degrees towards +x, which is why the spark below is shifted to x 0.035 to
    // meet its tip.
    Piece(o, PrimitiveType::Cylinder, WOOD, {0.02f, 0.09f, 0}, {0.015f, 0.03f, 0.015f}, {0, 0, -25});
    Piece(o, PrimitiveType::Sphere, {1.0f, 0.6f, 0.1f, 1}, {0.035f, 0.125f, 0}, Vector3(0.03f));
    return weapon;
}

Weapon& BlasterModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<FiringWeapon>(scene, "Blaster");
    weapon.bulletPrefab = &shots.orb;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cube, RED, {0, 0.1f, 0}, {0.07f, 0.14f, 0.05f});
    Piece(o, PrimitiveType::Cylinder, STEEL, {0, 0.2f, 0}, {0.035f, 0.04f, 0.035f});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.02f, 0.04f}, {0.05f, 0.08f, 0.04f}, {20, 0, 0});
    return weapon;
}

Weapon& SpearModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Spear");
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, WOOD, {0, 0.08f, 0}, {0.022f, 0.2f, 0.022f});
    // The 45 degree turn stands the square on its corner as a spearhead. Its diagonal is 0.05 ×
    // 1.414, about 0.07, so the tip reaches roughly y 0.335.
    Piece(o, PrimitiveType::Cube, STEEL, {0, 0.3f, 0}, {0.05f, 0.05f, 0.012f}, {0, 0, 45});
    return weapon;
}

Weapon& TridentModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<ThrowableWeapon>(scene, "Trident");
    weapon.splitInThree = true;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, GOLD, {0, 0.06f, 0}, {0.022f, 0.18f, 0.022f});
    Piece(o, PrimitiveType::Cube, GOLD, {0, 0.24f, 0}, {0.14f, 0.02f, 0.02f});
    // Prongs 0.018 wide at ±0.06 end at ±0.069, just inside the 0.14 crossbar, and their lower
    // ends, at y 0.24, start in its middle.
    for (float x : {-0.06f, 0.0f, 0.06f})
        Piece(o, PrimitiveType::Cube, GOLD, {x, 0.29f, 0}, {0.018f, 0.1f, 0.018f});
    return weapon;
}

Weapon& BowModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<FiringWeapon>(scene, "Bow");
    weapon.bulletPrefab = &shots.arrow;
    engine::GameObject& o = weapon.gameObject();
    // The limbs sit 0.1 above and below y 0.1, the string's centre, and tilt by opposite angles,
    // so the halves mirror each other. Adjust them as a pair.
    Piece(o, PrimitiveType::Cube, WOOD, {0.03f, 0.2f, 0}, {0.025f, 0.16f, 0.025f}, {0, 0, -20});
    Piece(o, PrimitiveType::Cube, WOOD, {0.03f, 0.0f, 0}, {0.025f, 0.16f, 0.025f}, {0, 0, 20});
    Piece(o, PrimitiveType::Cube, STEEL, {-0.01f, 0.1f, 0}, {0.006f, 0.34f, 0.006f});
    return weapon;
}

Weapon& PistolModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<FiringWeapon>(scene, "Pistol");
    weapon.bulletPrefab = &shots.round;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.02f, 0}, {0.04f, 0.09f, 0.05f}, {15, 0, 0});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.08f, 0.04f}, {0.045f, 0.045f, 0.14f});
    return weapon;
}

Weapon& LaserModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<FiringWeapon>(scene, "Laser");
    weapon.bulletPrefab = &shots.bolt;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cube, STEEL, {0, 0.1f, 0}, {0.06f, 0.16f, 0.06f});
    Piece(o, PrimitiveType::Cylinder, {0.3f, 0.9f, 1.0f, 1}, {0, 0.2f, 0}, {0.03f, 0.04f, 0.03f});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.02f, 0.04f}, {0.05f, 0.08f, 0.04f}, {20, 0, 0});
    return weapon;
}

Weapon& BazookaModel(engine::Scene& scene, const WeaponShots& shots) {
    auto& weapon = Root<FiringWeapon>(scene, "Bazooka");
    weapon.bulletPrefab = &shots.rocket;
    engine::GameObject& o = weapon.gameObject();
    Piece(o, PrimitiveType::Cylinder, {0.3f, 0.45f, 0.25f, 1}, {0, 0.12f, 0}, {0.07f, 0.2f, 0.07f});
    // Wider than the tube, 0.08 against 0.07, so it shows as a rim at the end.
    Piece(o, PrimitiveType::Cylinder, DARK, {0, 0.32f, 0}, {0.08f, 0.02f, 0.08f});
    Piece(o, PrimitiveType::Cube, DARK, {0, 0.06f, 0.06f}, {0.04f, 0.07f, 0.04f});
    return weapon;
}

}  // namespace game
