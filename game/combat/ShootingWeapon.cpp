/*
 * Makes a gun fire at the defender whenever it is within detectionRadius, and turns the enemy
 * carrying the gun towards it. Update finds the target and starts Shoot, a routine that covers one
 * whole cycle: random delay, charge, bullet, cooldown. shooting_ keeps Update from starting a
 * second cycle while one runs. References are tested again after the waits, since target and
 * carrier may vanish meanwhile.
 */
#include "game/combat/ShootingWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/combat/BulletController.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/StickmanEnemy.h"

namespace game {

void ShootingWeapon::Start() {
    shootingEnabled = true;
    if (engine::GameObject* defender = combat::DefenderInLevel()) target = defender;
    parentStickmanEnemy = gameObject().GetComponentInParent<StickmanEnemy>();
    if (target) markedPosition = target->transform().position();
}

void ShootingWeapon::Update() {
    // A gun that started before the defender was sent picks it up once it is in the level.
    if (!target)
        if (engine::GameObject* defender = combat::DefenderInLevel()) target = defender;
    engine::GameObject* aimed = target.get();
    if (!aimed) return;
    const engine::Vector3 at = aimed->transform().position();
    // The range limits only the shooting; the carrier below turns to the target at any distance.
    if (glm::distance(transform().position(), at) < detectionRadius && !shooting_)
        StartCoroutine(Shoot(target));
    if (StickmanEnemy* carrier = parentStickmanEnemy.get()) combat::FaceFlat(carrier->transform(), at);
}

engine::Routine ShootingWeapon::Shoot(engine::Ref<engine::GameObject> shotTarget) {
    if (!shootingEnabled) {
        co_await engine::NextFrame{};
        co_return;
    }
    shooting_ = true;
    shootingEnabled = false;
    // A random wait of up to randomDelay keeps guns that notice the target together from firing in
    // step.
    co_await engine::WaitForSeconds{engine::Random::Range(0.0f, randomDelay)};
    StickmanEnemy* carrier = parentStickmanEnemy.get();
    if (!shotTarget) {
        // The defender is gone (dead or not yet revived): ready again for the next one.
        shootingEnabled = true;
        shooting_ = false;
        co_return;
    }
    // A gun that loads keeps this position through the charge, so a target that moves meanwhile
    // can escape the shot.
    markedPosition = shotTarget->transform().position();
    // Read before the squash, because the release tween has to return the carrier to this height.
    const float restY = carrier ? carrier->transform().localScale().y : 1.0f;
    if (loadsBeforShooting && carrier) {
        engine::TweenScaleY(carrier->transform(), kChargeSquash, kChargeSeconds).SetEase(engine::Ease::InOutQuad);
        carrier->MakeBlinkEffects(loadingColor, 0.1f, 1, false);
    }
    // Both kinds of gun wait here, though only a loading one shows the squash and blink.
    co_await engine::WaitForSeconds{kChargeSeconds};
    // A gun that does not load aims afresh at the moment of firing; if the target is gone, the
    // earlier position stands.
    if (!loadsBeforShooting && shotTarget) markedPosition = shotTarget->transform().position();
    if (const engine::GameObject* bulletTemplate = projectile.get()) {
        const engine::Vector3 muzzle = transform().position();
        engine::GameObject* bullet = engine::Instantiate(*bulletTemplate, muzzle, engine::kIdentity);
        if (auto* controller = bullet ? bullet->GetComponent<BulletController>() : nullptr)
            controller->stickmanEnemy = parentStickmanEnemy;
        // A target almost exactly at the muzzle gives no direction to normalise, so that bullet
        // gets no push.
        const engine::Vector3 aim = markedPosition - muzzle;
        if (auto* body = bullet ? bullet->GetComponent<engine::Rigidbody>() : nullptr;
            body && glm::dot(aim, aim) > 1e-10f)
            body->AddForce(glm::normalize(aim) * impulseForce, engine::ForceMode::Impulse);
        OnShotFired.Invoke();
    }
    // The carrier is fetched again because it may have died during the charge.
    if (loadsBeforShooting)
        if (StickmanEnemy* stillThere = parentStickmanEnemy.get())
            engine::TweenScaleY(stillThere->transform(), restY, kReleaseSeconds).SetEase(engine::Ease::InBounce);
    if (engine::ParticleSystem* muzzleFlash = shootParticles.get()) muzzleFlash->Play();
    // Counted from the shot, so two shots are at least shootingCooldown plus kChargeSeconds apart,
    // and up to randomDelay more.
    co_await engine::WaitForSeconds{shootingCooldown};
    shootingEnabled = true;
    shooting_ = false;
}

}  // namespace game
