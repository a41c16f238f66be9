/*
 * Ends a bullet by whichever comes first, its timer or a collision. Start shows the effect and
 * starts the timer; OnCollisionEnter sets spent_ before doing anything else, so later contacts
 * return early without more damage or effects.
 */
#include "game/combat/BulletController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/StickmanDefender.h"

namespace game {

void BulletController::Start() {
    combat::SpawnEffect(hitParticles, transform().position(), engine::kIdentity);
    StartCoroutine(DestroyLater());
}

engine::Routine BulletController::DestroyLater() {
    co_await engine::WaitForSeconds{delayedAutodestroy};
    // A bullet that times out shows no second effect.
    engine::Destroy(&gameObject());
}

void BulletController::OnCollisionEnter(const engine::Collision& collision) {
    if (spent_) return;
    spent_ = true;
    if (collision.gameObject)
        if (auto* defender = collision.gameObject->GetComponent<StickmanDefender>())
            defender->GetDamage(bulletAttack, &gameObject());
    combat::SpawnEffect(hitParticles, transform().position(), engine::kIdentity);
    engine::Destroy(&gameObject());
}

}  // namespace game
