#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// A fixed barrel of the shooter turret: fires a burst outward from the shooter's centre.
class SimpleShootingWeapon : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SimpleShootingWeapon)

    engine::Ref<engine::GameObject> projectile;  // bullet template with a BulletController and a body
    engine::Ref<engine::ParticleSystem> shootParticles;
    int bulletBurst = 1;       // bullets per burst
    float burstPeriod = 0.1f;  // seconds between the bullets of a burst

    void ShootWeapon(engine::Vector3 shooterPosition, float impulseForce);
    // A burst began.
    engine::Event<> OnShotFired;

private:
    engine::Routine Burst(engine::Vector3 shooterPosition, float impulseForce);
};

}  // namespace game
