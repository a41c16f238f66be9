/*
 * Update starts Volley once an acquired target is in range, and volleying_ keeps a second one from
 * starting while the first is suspended. Volley then waits a random time, charges, fires the
 * weapons, cools down and starts the turn.
 */
#include "game/combat/StickmanEnemyShooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/combat/SimpleShootingWeapon.h"

namespace game {

void StickmanEnemyShooter::OnEnable() {
    shootingEnabled = true;
    StickmanEnemy::OnEnable();
}

void StickmanEnemyShooter::Update() {
    KeepOnCourse();
    if (!AcquireTarget()) return;
    if (DistanceToTarget() < detectionRadius && !volleying_) StartCoroutine(Volley());
}

engine::Routine StickmanEnemyShooter::Volley() {
    if (!shootingEnabled) {
        co_await engine::NextFrame{};
        co_return;
    }
    volleying_ = true;
    shootingEnabled = false;
    co_await engine::WaitForSeconds{engine::Random::Range(0.0f, randomDelay)};
    // The target may have gone during the random wait; both flags are restored so that Update can
    // try again.
    if (!target) {
        shootingEnabled = true;
        volleying_ = false;
        co_return;
    }
    // Read before the squash, so that the release tween has the resting height to return to.
    const float restY = transform().localScale().y;
    if (loadsBeforShooting) {
        engine::TweenScaleY(transform(), kChargeSquash, kChargeSeconds).SetEase(engine::Ease::InOutQuad);
        MakeBlinkEffects(loadingColor, 0.1f, 1, false);
    }
    co_await engine::WaitForSeconds{kChargeSeconds};
    for (const auto& barrel : weapons)
        if (SimpleShootingWeapon* weapon = barrel.get()) weapon->ShootWeapon(transform().position(), impulseForce);
    if (loadsBeforShooting)
        engine::TweenScaleY(transform(), restY, kReleaseSeconds).SetEase(engine::Ease::InBounce);
    co_await engine::WaitForSeconds{shootingCooldown};
    shootingEnabled = true;
    // Nothing waits for the turn below, so a new volley may begin while the body still rotates.
    volleying_ = false;
    engine::TweenRotate(transform(), {0, kTurnDegrees, 0}, kTurnSeconds, engine::RotateMode::WorldAxisAdd);
}

}  // namespace game
