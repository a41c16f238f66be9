/*
 * Fires a burst of bullets along the line that runs from the shooter's position through this
 * object. ShootWeapon starts the Burst coroutine, then raises OnShotFired and plays the flash once
 * for the whole burst, while Burst spawns the bullets one by one with a wait after each.
 */
#include "game/combat/SimpleShootingWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "game/combat/BulletController.h"
#include "game/combat/StickmanEnemy.h"

namespace game {

void SimpleShootingWeapon::ShootWeapon(engine::Vector3 shooterPosition, float impulseForce) {
    StartCoroutine(Burst(shooterPosition, impulseForce));
    OnShotFired.Invoke();
    if (engine::ParticleSystem* flash = shootParticles.get()) flash->Play();
}

engine::Routine SimpleShootingWeapon::Burst(engine::Vector3 shooterPosition, float impulseForce) {
    // Taken once: the burst keeps its direction while the shooter turns.
    engine::Vector3 direction = transform().position() - shooterPosition;
    // A barrel placed right on the shooter's position gives a vector too short to normalize, so
    // its own forward is used. The test is on the squared length: 1e-10 means 1e-5 units.
    direction = glm::dot(direction, direction) > 1e-10f ? glm::normalize(direction) : transform().forward();
    for (int i = 0; i < bulletBurst; ++i) {
        if (const engine::GameObject* bulletTemplate = projectile.get()) {
            engine::GameObject* bullet = engine::Instantiate(*bulletTemplate, transform().position(), engine::kIdentity);
            if (auto* controller = bullet ? bullet->GetComponent<BulletController>() : nullptr)
                controller->stickmanEnemy = gameObject().GetComponentInParent<StickmanEnemy>();
            if (auto* body = bullet ? bullet->GetComponent<engine::Rigidbody>() : nullptr)
                body->AddForce(direction * impulseForce, engine::ForceMode::Impulse);
        }
        co_await engine::WaitForSeconds{burstPeriod};
    }
}

}  // namespace game
