/*
 * Takes the shots that hit a crate, counts them down and breaks the crate when the count runs out.
 * A touch reaches OnContact from the crate's own collision callback or from the projectile that
 * struck it. An accepted shot is destroyed, starts the blink and closes the crate to hits for the
 * cooldown. The last one also starts Break, which spawns the effects and reward before the object
 * goes.
 */
#include "game/combat/CrateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/UiTweens.h"
#include "game/combat/Projectile.h"

namespace game {
namespace {

void SpawnWithOwnRotation(const engine::Ref<engine::GameObject>& original, engine::Vector3 position) {
    if (const engine::GameObject* spawned = original.get())
        engine::Instantiate(*spawned, position, spawned->transform().rotation());
}

}  // namespace

void CrateController::Start() { gameObject().layer = engine::Layers::NameToLayer("Destroyable"); }

void CrateController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) OnContact(*collision.collider);
}

void CrateController::OnContact(engine::Collider& otherCollider) {
    // The layer is read from the touching collider's own object, while the Projectile may sit on a
    // parent of it.
    if (otherCollider.gameObject().layer != engine::Layers::NameToLayer("Projectile") || !hittable) return;
    Projectile* projectile = otherCollider.gameObject().GetComponentInParent<Projectile>();
    if (!projectile || !projectile->isThrown) return;
    // The whole shot, also when the collider that touched is on one of its parts.
    engine::Destroy(&projectile->gameObject());
    --hitsToDestroy;
    Blink();
    OnPlayerTargetHit.Invoke();
    // Also what makes one shot reported by both the crate and the shot count once.
    hittable = false;
    StartCoroutine(HitCooldown());
    // With the default times the crate is gone after 0.05 s, before the 0.1 s cooldown ends. With
    // a blinkTime above the cooldown another shot can land during the wait, and the flag keeps it
    // from starting a second Break and a second reward.
    if (hitsToDestroy <= 0 && !breaking_) {
        breaking_ = true;
        StartCoroutine(Break());
    }
}

void CrateController::Blink() {
    if (blockedBlinking) return;
    blockedBlinking = true;
    // The tween's callback may run after the crate is destroyed, so it holds a Ref that it can
    // test and not a bare this.
    engine::Ref<CrateController> self(this);
    // Unlike the fighters' blink, faded materials blink too.
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true))
        for (const auto& material : renderer->materials())
            for (const char* property : {"_Color", "_MainColor"})
                if (material->HasProperty(property))
                    engine::TweenColor(*material, targetColor, property, blinkTime)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .OnComplete([self] {
                            if (self) self->blockedBlinking = false;
                        });
}

engine::Routine CrateController::HitCooldown() {
    co_await engine::WaitForSeconds{kHitCooldown};
    hittable = true;
}

engine::Routine CrateController::Break() {
    // Leaves time for the first half of the blink, up to the full target colour, before the crate
    // disappears.
    co_await engine::WaitForSeconds{blinkTime};
    // Read once, so that both effects and the reward appear at the same spot.
    const engine::Vector3 position = transform().position();
    SpawnWithOwnRotation(scoreParticles, position);
    SpawnWithOwnRotation(deathParticles, position);
    OnBroken.Invoke();
    SpawnWithOwnRotation(specialReward, position);
    RemoveFromTargets();
    engine::Destroy(&gameObject());
}

}  // namespace game
