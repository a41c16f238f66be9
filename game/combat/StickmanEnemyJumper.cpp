/*
 * Makes the enemy leap at the target instead of walking. With the target in range, Update starts a
 * Leap unless one is under way; it waits a random moment, fixes the landing point, squashes, then
 * rides a tweened arc with the agent off and the body kinematic. Landing hands control back to
 * both and fires OnJumperStomp. The jumping flag covers the whole leap, flying just the airborne
 * part, when the enemy stops turning to its target.
 */
#include "game/combat/StickmanEnemyJumper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/combat/CombatQueries.h"

namespace game {

void StickmanEnemyJumper::OnEnable() {
    StickmanEnemy::OnEnable();
    jumpingEnabled = false;
    StartCoroutine(EnableJumpingLater());
}

engine::Routine StickmanEnemyJumper::EnableJumpingLater() {
    co_await engine::WaitForSeconds{kEnableDelay};
    jumpingEnabled = true;
}

void StickmanEnemyJumper::Update() {
    KeepOnCourse();
    if (!AcquireTarget()) return;
    if (!jumping && DistanceToTarget() < detectionRadius && jumpingEnabled) StartCoroutine(Leap());
    if (!flying) LookToTarget();
}

engine::Routine StickmanEnemyJumper::Leap() {
    if (!jumpingEnabled) co_return;
    jumping = true;
    co_await engine::WaitForSeconds{engine::Random::Range(0.0f, randomDelayMax)};
    engine::GameObject* chased = target.get();
    if (!chased) {
        jumping = false;
        co_return;
    }
    const engine::Vector3 from = transform().position();
    const engine::Vector3 at = chased->transform().position();
    // The landing point is fixed before the squash, so a defender who moves during loadingTime is
    // not followed. Its height is the jumper's own.
    markedPosition = {at.x, from.y, at.z};
    // From the origin to a target at (6, 0, 8) the distance is 10; with a limit of 3 the landing
    // point becomes (1.8, 0, 2.4).
    if (glm::distance(from, at) > maxJumpDistance) {
        engine::Vector3 flat{at.x - from.x, 0, at.z - from.z};
        if (glm::dot(flat, flat) > 1e-10f) markedPosition = from + glm::normalize(flat) * maxJumpDistance;
    }
    const engine::Vector3 scale = transform().localScale();
    engine::TweenScaleY(transform(), enemySquashSize, loadingTime);
    co_await engine::WaitForSeconds{loadingTime};

    // The squash tween is ended first, or it could write over the restored scale.
    engine::Tween::KillTweensOf(transform());
    transform().SetLocalScale(scale);
    const engine::Transform* effectAt = jumpParticlesPosition.get();
    combat::SpawnEffect(jumpParticles, effectAt ? effectAt->position() : transform().position(),
                        engine::kIdentity);
    // An enabled agent would fight the tween over the position; while it is off, KeepOnCourse does
    // not count the flight as time off the mesh.
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) agent->SetEnabled(false);
    flying = true;
    // The body rides the arc; gravity and pushes wait for the landing.
    engine::Rigidbody* body = rb.get();
    const bool wasKinematic = body && body->isKinematic();
    if (body) body->SetIsKinematic(true);
    engine::Ref<StickmanEnemyJumper> self(this);
    engine::TweenJump(transform(), markedPosition, jumpingForce, 1, jumpingTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, wasKinematic] {
            // The jumper may be destroyed in mid-air, before the tween completes.
            if (!self) return;
            if (engine::Rigidbody* landed = self->rb.get()) {
                landed->SetIsKinematic(wasKinematic);
                landed->SetVelocity(engine::vec3::zero);
            }
            if (engine::NavMeshAgent* agent = self->navMeshAgent.get()) agent->SetEnabled(true);
            self->flying = false;
            self->OnJumperStomp.Invoke();
        });
    co_await engine::WaitForSeconds{jumpingTime};
    jumping = false;
}

}  // namespace game
