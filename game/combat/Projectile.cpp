/*
 * Decides what a launched shot does to the things it touches and when it disappears. Solid shots
 * arrive through OnCollisionEnter and piercing ones through OnTriggerEnter; both end in Contact,
 * which hands the hit to an enemy, money block or crate. After that the shot either shrinks away
 * at once or gets a short remaining life through DelayedRemoval. alreadyCollided ends all further
 * contacts, while removing_ only keeps the removal from being started twice.
 */
#include "game/combat/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/BulletController.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/CrateController.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/rewards/MoneyBlock.h"
#include "game/drawing/ThrowableWeapon.h"

namespace game {
namespace {

bool IsEnemyBullet(const engine::Collider& collider) {
    return collider.gameObject().GetComponentInParent<BulletController>() != nullptr;
}

}  // namespace

// Marks the projectile parts below a piercing shot as piercing too, inactive ones included, and
// makes their colliders triggers. Triggers do not push back, so the shot flies on, and its
// contacts come through OnTriggerEnter.
void Projectile::Awake() {
    if (!isPiercingProjectile) return;
    for (Projectile* part : gameObject().GetComponentsInChildren<Projectile>(true)) {
        part->isPiercingProjectile = true;
        if (auto* collider = part->GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
    }
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (!isPiercingProjectile && collision.collider) Contact(*collision.collider);
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (isPiercingProjectile) Contact(other);
}

void Projectile::Contact(engine::Collider& other) {
    if (alreadyCollided || !isThrown) return;
    StickmanEnemy* enemy = combat::EnemyOf(other.gameObject());
    // A dead enemy takes no hit, but touching it still spends an ordinary shot, because the test
    // below asks only whether there is an enemy.
    if (enemy && !enemy->isDead) enemy->GetProjectileHit(&gameObject());
    MoneyBlock* block = other.GetComponent<MoneyBlock>();
    if (block) block->SpawnMoney();
    if (auto* crate = other.GetComponent<CrateController>())
        // A thrown weapon's colliders sit on its parts.
        if (auto* own = gameObject().GetComponentInChildren<engine::Collider>()) crate->OnContact(*own);
    // Enemies, money blocks and enemy bullets spend a shot; anything else lets it bounce a little longer.
    const bool spentOnTarget = enemy || block || IsEnemyBullet(other);
    if (!spentOnTarget || isPiercingProjectile) {
        // The first such contact sets the end, and later ones do not extend it: a shot that
        // bounces at 0 s and again at 0.2 s still starts shrinking at 0.25 s and is gone at 0.4 s.
        // Until the shrinking starts it can still hit an enemy.
        if (!removing_) {
            removing_ = true;
            StartCoroutine(DelayedRemoval(isPiercingProjectile ? kPiercingLifeSeconds : kBounceLifeSeconds));
        }
    } else {
        alreadyCollided = true;
        // Keeps the shrinking shot from touching anything else during its last 0.1 s.
        DisableColliders();
        // The shot can be destroyed by other means before the tween ends, so the callback tests a
        // Ref first.
        engine::Ref<engine::GameObject> self(&gameObject());
        engine::TweenScale(transform(), engine::vec3::zero, kSpentShrinkSeconds).OnComplete([self] {
            if (self) engine::Destroy(self.get());
        });
    }
    // Runs for each contact that passed the check at the top, so a piercing shot reports and shows
    // an impact for everything it goes through.
    OnImpact.Invoke(transform().position());
    if (auto* throwable = GetComponent<ThrowableWeapon>())
        if (engine::GameObject* effect = throwable->impactParticles.get())
            engine::Instantiate(*effect, transform().position(), transform().rotation());
}

void Projectile::DisableColliders() {
    for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
}

engine::Routine Projectile::DelayedRemoval(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // From here the shot no longer hits anything; only the shrinking is left to see.
    DisableColliders();
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::TweenScale(transform(), engine::vec3::zero, kShrinkSeconds).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}

}  // namespace game
