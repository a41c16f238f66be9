#pragma once
#include "engine/core/Math.h"
#include "game/combat/Projectile.h"

namespace game {

// A shot fired by a weapon (a ready-made gun's bullet): it flies nose first, and may grow out of the muzzle.
class WeaponBullet : public Projectile {
public:
    ENGINE_COMPONENT(WeaponBullet)

    bool isGrowingBullet = false;
    static constexpr float kGrowSeconds = 0.15f;

    // Turns the bullet along `direction` (the launch impulse) right after it is fired.
    void SetupBullet(engine::Vector3 direction);
};

}  // namespace game
