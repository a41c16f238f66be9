#include "game/combat/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/StickmanDefender.h"
#include "game/drawing/ThrowableWeapon.h"

namespace game {
namespace {

// The fighter the collider belongs to when it is an enemy (any fighter but the creature), else null.
Stickman* EnemyOf(const engine::Collider& collider) {
    auto* fighter = collider.gameObject().GetComponentInParent<Stickman>();
    if (!fighter || dynamic_cast<StickmanDefender*>(fighter)) return nullptr;
    return fighter;
}

}  // namespace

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
    Stickman* enemy = EnemyOf(other);
    if (enemy && !enemy->isDead) enemy->GetProjectileHit(&gameObject());
    // Money blocks and enemy bullets spend a shot as an enemy does; they come with the coins and the guns.
    const bool spentOnTarget = enemy != nullptr;
    if (!spentOnTarget || isPiercingProjectile) {
        if (!removing_) {
            removing_ = true;
            StartCoroutine(DelayedRemoval(isPiercingProjectile ? kPiercingLifeSeconds : kBounceLifeSeconds));
        }
    } else {
        alreadyCollided = true;
        DisableColliders();
        engine::Ref<engine::GameObject> self(&gameObject());
        engine::TweenScale(transform(), engine::vec3::zero, kSpentShrinkSeconds).OnComplete([self] {
            if (self) engine::Destroy(self.get());
        });
    }
    if (auto* throwable = GetComponent<ThrowableWeapon>())
        if (engine::GameObject* effect = throwable->impactParticles.get())
            engine::Instantiate(*effect, transform().position(), transform().rotation());
}

void Projectile::DisableColliders() {
    for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
}

engine::Routine Projectile::DelayedRemoval(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    DisableColliders();
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::TweenScale(transform(), engine::vec3::zero, kShrinkSeconds).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}

}  // namespace game
