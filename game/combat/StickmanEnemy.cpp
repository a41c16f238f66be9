/*
 * Runs an enemy from setup through chase and blows to the report of its death. Enabling it looks
 * up the defender and the components; after that the frame step rescues it from off the mesh,
 * finds a target if it has none, wakes it, and renews its destination. Collisions and shots arrive
 * outside that step and start routines. These share two flags with it: attackEnabled spaces out
 * the blows, and hurtSequence holds back both chase and rescue while a knock-back runs.
 */
#include "game/combat/StickmanEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/EnemyController.h"
#include "game/combat/StickmanDefender.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/MoneyBlock.h"

namespace game {
namespace {
constexpr float kWatchTurnCosine = 0.99985f;  // cos 1°
}  // namespace

void StickmanEnemy::Start() {
    Stickman::Start();
    if (EnemyController* enemies = EnemyController::get()) enemies->Register(*this);
}

void StickmanEnemy::OnEnable() { BasicEnemyInitialitzation(); }

void StickmanEnemy::BasicEnemyInitialitzation() {
    // With no defender yet, the old target stays and AcquireTarget tries again in Update.
    if (engine::GameObject* defender = combat::DefenderInLevel()) target = defender;
    rb = GetComponent<engine::Rigidbody>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (movesTowardsTarget) StartCoroutine(StartChaseNextFrame());
}

engine::Routine StickmanEnemy::StartChaseNextFrame() {
    movingTowardsTarget = true;
    co_await engine::NextFrame{};
    MoveTowardsTarget();
}

float StickmanEnemy::DistanceToTarget() const {
    const engine::GameObject* chased = target.get();
    // Far beyond the default activation radius of 10000, so a missing target does not wake the
    // enemy.
    if (!chased) return 1e30f;
    return glm::distance(transform().position(), chased->transform().position());
}

bool StickmanEnemy::AcquireTarget() {
    // An enemy that came before the defender (a spawner's, or one placed in the level) joins in once it lands.
    if (!target)
        if (engine::GameObject* defender = combat::DefenderInLevel()) target = defender;
    return static_cast<bool>(target);
}

void StickmanEnemy::KeepOnCourse() {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    // Only an unbroken stretch off the mesh counts: 1.5 seconds followed by a knock-back starts
    // again from zero.
    if (!agent || !agent->enabled() || agent->isOnNavMesh() || hurtSequence || isDead) {
        offCourseSeconds_ = 0;
        return;
    }
    offCourseSeconds_.get() += engine::Time::deltaTime();
    if (offCourseSeconds_ < kOffCourseSeconds) return;
    // Cleared before the attempt, so a failed Warp is tried again only after another full wait.
    offCourseSeconds_ = 0;
    const engine::Vector3 at = transform().position();
    if (agent->Warp(at)) {
        // Speed left from the fall or push could carry the body straight off the mesh again.
        if (engine::Rigidbody* body = rb.get()) body->SetVelocity(engine::vec3::zero);
        engine::Log::Warning("Enemy '" + gameObject().name + "' was off the navigation mesh at x " +
                             std::to_string(at.x) + ", z " + std::to_string(at.z) + "; put back on it");
    } else if (at.y < kFallenHeight) {
        engine::Log::Warning("Enemy '" + gameObject().name + "' fell off the course and dies");
        // Taking all the remaining health sends a fall through the same call as shot damage. At a
        // height of -4 the enemy would live on and wait for the next attempt.
        DecreaseHealth(health);
    }
}

void StickmanEnemy::Update() {
    // Comes before the target check, so that an enemy is rescued even while no defender is in the
    // level.
    KeepOnCourse();
    if (!AcquireTarget()) return;
    // Waking is one-way here: a target that moves out of the radius again is still chased.
    if (!baseEnemyBehaviourActivated) {
        if (DistanceToTarget() < enemyActivationRadius)
            baseEnemyBehaviourActivated = true;
        else
            LookToTarget();
    }
    if (movingTowardsTarget && movesTowardsTarget) MoveTowardsTarget();
}

void StickmanEnemy::LookToTarget() {
    engine::GameObject* chased = target.get();
    if (!chased) return;
    // A watcher turns once its target has gone a degree round it, not every frame: each turn moves its
    // body and everything it carries.
    const engine::Vector3 to = chased->transform().position() - transform().position();
    const engine::Vector3 facing = transform().forward();
    const engine::Vector2 toFlat{to.x, to.z}, facingFlat{facing.x, facing.z};
    // Multiplying the limit by both lengths saves normalising. With the target 10 away and a flat
    // forward of length 1, the limit is 9.9985: half a degree off gives 9.9996 and stays, two
    // degrees give 9.9939 and turn.
    const float lengths = glm::length(toFlat) * glm::length(facingFlat);
    if (lengths > 0 && glm::dot(toFlat, facingFlat) > kWatchTurnCosine * lengths) return;
    combat::FaceFlat(transform(), chased->transform().position());
}

void StickmanEnemy::MoveTowardsTarget() {
    engine::GameObject* chased = target.get();
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!chased || !agent || !agent->enabled() || !agent->isOnNavMesh() || hurtSequence ||
        !baseEnemyBehaviourActivated)
        return;
    // The knock-back halted the agent; a new destination must move it again.
    if (agent->isStopped()) agent->SetIsStopped(false);
    (void)agent->SetDestination(chased->transform().position());
}

void StickmanEnemy::OnCollisionStay(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    // Contact calls this repeatedly; attackEnabled turns it into one blow per cooldown.
    if (auto* defender = collision.gameObject->GetComponent<StickmanDefender>()) AttackTarget(*defender);
}

void StickmanEnemy::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    // A block that is part of an enemy is that enemy's; walking into it breaks nothing.
    if (auto* block = collision.gameObject->GetComponent<MoneyBlock>())
        if (!combat::EnemyOf(*collision.gameObject)) block->DestroyWithoutSpawningMoney();
    OnCollisionStay(collision);
}

void StickmanEnemy::AttackTarget(Stickman& victim) {
    if (!attackEnabled || isDead) return;
    StartCoroutine(Blow(engine::Ref<Stickman>(&victim)));
}

engine::Routine StickmanEnemy::Blow(engine::Ref<Stickman> victim) {
    attackEnabled = false;
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity(engine::vec3::zero);
    // The cooldown below runs even if the victim is gone by now.
    if (Stickman* struck = victim.get()) struck->GetDamage(attack, &gameObject());
    co_await engine::WaitForSeconds{attackCooldown};
    attackEnabled = true;
}

void StickmanEnemy::GetProjectileHit(engine::GameObject* bullet) {
    // Stands before the invincible check, so a shot halts even an enemy it cannot hurt.
    if (!hurtSequence && makesHurtSequence)
        if (engine::Rigidbody* body = rb.get()) body->SetVelocity(engine::vec3::zero);
    if (invincible) return;
    // Pushed away from the defender, not from the shot.
    engine::GameObject* defender = combat::DefenderInLevel();
    DisplayDamageEffects(defender ? defender : bullet);
    // The level's multiplier replaces this value rather than scaling it; without a current level a
    // shot costs 1.
    float damage = 1.0f;
    if (GameManager* manager = GameManager::get())
        if (LevelView* level = manager->currentLevel.get()) damage = level->weaponDamageMultiplier;
    DecreaseHealth(damage);
}

void StickmanEnemy::DisplayDamageEffects(engine::GameObject* attacker) {
    if (!gameObject().activeInHierarchy() || !attacker) return;
    StartCoroutine(HurtSequence(engine::Ref<engine::GameObject>(attacker)));
}

engine::Routine StickmanEnemy::HurtSequence(engine::Ref<engine::GameObject> attacker) {
    // A second shot during a knock-back still costs health but adds no push.
    if (hurtSequence || !makesHurtSequence) co_return;
    hurtSequence = true;
    engine::Rigidbody* body = rb.get();
    // A kinematic body would ignore the impulse below.
    if (body) body->SetIsKinematic(false);
    if (engine::NavMeshAgent* agent = navMeshAgent.get(); agent && agent->enabled() && agent->isOnNavMesh()) {
        agent->SetIsStopped(true);
        agent->ResetPath();
    }
    if (body) body->SetVelocity(engine::vec3::zero);
    if (engine::GameObject* from = attacker.get(); from && body) {
        engine::Vector3 direction = transform().position() - from->transform().position();
        // Flattened so that a height difference neither lifts the enemy nor presses it down.
        direction.y = 0;
        // Almost no distance gives no direction to normalise. An offset of (3, 0, 4) becomes (0.6,
        // 0, 0.8), and a repelForce of 100 makes it (60, 0, 80).
        if (glm::dot(direction, direction) > 1e-10f) {
            body->SetVelocity(engine::vec3::zero);
            body->AddForce(glm::normalize(direction) * repelForce, engine::ForceMode::Impulse);
        }
    }
    co_await engine::WaitForSeconds{kHurtSeconds};
    // Fetched again because the body may have gone during the wait.
    if (engine::Rigidbody* after = rb.get()) after->SetVelocity(engine::vec3::zero);
    // Must be cleared first, since MoveTowardsTarget returns while it is set.
    hurtSequence = false;
    MoveTowardsTarget();
}

void StickmanEnemy::ReportDeath() {
    if (EnemyController* enemies = EnemyController::get()) enemies->onStickmanDie.Invoke(*this);
}

}  // namespace game
