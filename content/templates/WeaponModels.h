#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class Weapon;

// What the ready-made weapons fire and leave where they land, built once per set.
struct WeaponShots {
    engine::GameObject& orb;
    engine::GameObject& arrow;
    engine::GameObject& round;
    engine::GameObject& bolt;
    engine::GameObject& rocket;
    engine::GameObject& sparks;  // a thrown weapon's impact, unless its model chooses another
    engine::GameObject& blast;
};

// Builds one ready-made weapon's model in `scene` (an inactive template), about 0.35 long.
using WeaponModel = Weapon& (*)(engine::Scene& scene, const WeaponShots& shots);

Weapon& SwordModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& AxeModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& HammerModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& ShurikenModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& BombModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& BlasterModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& SpearModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& TridentModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& BowModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& PistolModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& LaserModel(engine::Scene& scene, const WeaponShots& shots);
Weapon& BazookaModel(engine::Scene& scene, const WeaponShots& shots);

}  // namespace game
