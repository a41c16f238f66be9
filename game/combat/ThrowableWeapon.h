#pragma once
#include "engine/core/Ref.h"
#include "game/combat/Weapon.h"

namespace engine {
class GameObject;
}

namespace game {

// A ready-made weapon thrown whole; it bursts into particles where it hits, and may split into three shots.
class ThrowableWeapon : public Weapon {
public:
    ENGINE_COMPONENT(ThrowableWeapon)

    engine::Ref<engine::GameObject> impactParticles;
    bool splitInThree = false;
};

}  // namespace game
