/*
 * Alternates a carrier between patrol and chase while it drops enemies in pairs. The first frame
 * with the target inside detectionRadius starts two endless coroutines, one flipping the phase and
 * one running the squash-and-drop cycle; until then the carrier only faces the target. Update
 * reads the phase and sends the agent to a waypoint or after the target. Each counted drop reports
 * its death back through a listener, which frees its place under the cap.
 */
#include "game/combat/StickmanEnemyAerial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace game {

void StickmanEnemyAerial::OnEnable() {
    StickmanEnemy::OnEnable();
    // The offsets may be converted only once: at x 5 an offset of 2 becomes 7, and a second enable
    // would make it 12.
    if (waypointsFromSpawn && !waypointsPlaced_) {
        for (engine::Vector3& point : waypoints) point += transform().position();
        waypointsPlaced_ = true;
    }
    // Update takes the index modulo the waypoint count, so the list must not be empty.
    if (waypoints.empty()) {
        engine::Log::Warning("Aerial enemy '" + gameObject().name + "' has no waypoints; it patrols where it is");
        waypoints.push_back(transform().position());
    }
}

void StickmanEnemyAerial::Update() {
    KeepOnCourse();
    AcquireTarget();
    engine::GameObject* chased = target.get();
    if (!enemyActivated) {
        if (chased && DistanceToTarget() < detectionRadius) {
            // MoveTowardsTarget refuses to act without this flag, and the base Update that would
            // set it is not called here.
            baseEnemyBehaviourActivated = true;
            enemyActivated = true;
            StartCoroutine(DropForever());
            StartCoroutine(Patrol());
        } else {
            LookToTarget();
            return;
        }
    }
    if (wanderingPhase) {
        engine::NavMeshAgent* agent = navMeshAgent.get();
        if (agent && agent->enabled() && agent->isOnNavMesh() && !hurtSequence) {
            if (agent->isStopped()) agent->SetIsStopped(false);
            (void)agent->SetDestination(waypoints[currentWaypointIndex % waypoints.size()]);
        }
    } else {
        MoveTowardsTarget();
    }
    LookToTarget();
}

engine::Routine StickmanEnemyAerial::Patrol() {
    for (;;) {
        co_await engine::WaitForSeconds{kTurnSeconds};
        // The index moves on as a patrol turn ends, so each patrol turn heads for a single point:
        // with three waypoints 0, chase, 1, chase, 2, chase, then 0 again.
        if (wanderingPhase) {
            ++currentWaypointIndex;
            if (currentWaypointIndex >= static_cast<int>(waypoints.size())) currentWaypointIndex = 0;
        }
        wanderingPhase = !wanderingPhase;
    }
}

void StickmanEnemyAerial::StartSpawning() { StartCoroutine(DropForever()); }

engine::Routine StickmanEnemyAerial::DropForever() {
    for (;;) {
        co_await engine::WaitForSeconds{spawningEnemyPeriod};
        // At the cap the whole cycle is skipped, squash included, and a full period passes before
        // the next check.
        if (currentEnemies >= maxEnemies) continue;
        const float restY = transform().localScale().y;
        engine::TweenScaleY(transform(), squashLoadingScale, loadingTime).SetEase(engine::Ease::InOutQuad);
        co_await engine::WaitForSeconds{loadingTime};
        engine::TweenScaleY(transform(), restY, kUnsquashSeconds).SetEase(engine::Ease::InOutSine);
        if (engine::ParticleSystem* particles = spawningParticles.get()) particles->Play();
        Drop(transform().position() + spawningOffset);
        Drop(transform().position() - spawningOffset);
    }
}

void StickmanEnemyAerial::Drop(engine::Vector3 at) {
    const engine::GameObject* original = enemyTemplate.get();
    // The cap is tested per drop, not per pair: with 4 of 5 alive the first drop fills the last
    // place and the second is refused.
    if (!original || currentEnemies >= maxEnemies) return;
    engine::GameObject* dropped = engine::Instantiate(*original, at, engine::kIdentity);
    auto* enemy = dropped ? dropped->GetComponent<StickmanEnemy>() : nullptr;
    if (!enemy) return;
    // A dropped enemy can outlive its carrier, so the listener holds a Ref and checks it before
    // counting down.
    engine::Ref<StickmanEnemyAerial> carrier(this);
    enemy->OnStickmanDeath.AddListener([carrier] {
        if (carrier) --carrier->currentEnemies;
    });
    ++currentEnemies;
}

}  // namespace game
