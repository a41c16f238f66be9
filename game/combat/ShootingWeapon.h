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

class StickmanEnemy;

// A gun an enemy carries: while the defender is near it turns the enemy to face it, waits a little, charges
// and fires a bullet at it.
class ShootingWeapon : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ShootingWeapon)

    float impulseForce = 8.0f;                   // impulse given to the bullet
    engine::Ref<engine::GameObject> projectile;  // bullet template with a BulletController and a body
    engine::Ref<engine::GameObject> target;      // the defender, taken at start
    float detectionRadius = 8.0f;                // world units: fires while the defender is closer
    float shootingCooldown = 1.0f;               // seconds after a shot
    float randomDelay = 0.5f;                    // seconds, upper bound of the wait before a shot
    engine::Vector3 markedPosition{0};           // where the next bullet goes
    engine::Ref<engine::ParticleSystem> shootParticles;
    engine::Color loadingColor{1, 1, 1, 1};
    // Charges visibly (squash and blink) and aims where the defender stood when the charge began.
    bool loadsBeforShooting = false;
    // A bullet left the muzzle.
    engine::Event<> OnShotFired;

    static constexpr float kChargeSeconds = 0.7f;
    static constexpr float kChargeSquash = 0.1f;  // y scale at the end of the charge
    static constexpr float kReleaseSeconds = 0.3f;

    void Start() override;
    void Update() override;
    engine::Routine Shoot(engine::Ref<engine::GameObject> shotTarget);

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::NotCopied<bool> shooting_;  // a Shoot routine runs

    // Run-time state.
    bool shootingEnabled = false;
    engine::Ref<StickmanEnemy> parentStickmanEnemy;
};

}  // namespace game
