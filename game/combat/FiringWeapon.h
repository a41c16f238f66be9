#pragma once
#include "engine/core/Ref.h"
#include "game/combat/Weapon.h"

namespace engine {
class GameObject;
}

namespace game {

// A ready-made weapon that stays in the hand and fires bullets of its own.
class FiringWeapon : public Weapon {
public:
    ENGINE_COMPONENT(FiringWeapon)

    engine::Ref<engine::GameObject> bulletPrefab;
    // Where the bullets leave the weapon; the weapon's own origin when unset.
    engine::Ref<engine::Transform> muzzle;
};

}  // namespace game
