#pragma once
#include "engine/core/Ref.h"
#include "game/combat/Stickman.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {

// What every enemy does: it faces the defender until it is close enough to wake, then chases it over the
// navigation mesh, strikes it on contact with a cooldown and is knocked back by shots. Its death is told to
// the enemy controller, which may end the level as won. The variants refine its per-frame step.
class StickmanEnemy : public Stickman {
public:
    ENGINE_COMPONENT(StickmanEnemy)

    engine::Ref<engine::GameObject> target;  // what it chases and faces: the defender's object
    bool movesTowardsTarget = true;          // false for enemies that stay in place
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    bool triggersWinLevelAfterDeath = false;  // a boss or final enemy: its death wins the level
    float repelForce = 100.0f;                // knock-back impulse of a shot
    bool makesHurtSequence = true;            // knocked back and paused when hit
    bool attackEnabled = true;                // false during the cooldown after a blow
    bool hurtSequence = false;                // a knock-back runs; the chase waits
    float enemyActivationRadius = 10000.0f;   // world units: wakes for good once the target is this close
    bool baseEnemyBehaviourActivated = false;

    static constexpr float kHurtSeconds = 0.1f;
    // Seconds off the navigation mesh (outside a knock-back or a leap) after which the enemy is put back
    // on its nearest point: a spawn inside a wall or a push over an edge must not leave a level unwinnable.
    static constexpr float kOffCourseSeconds = 2.0f;
    // World units below the floor at which an enemy with no mesh point near it counts as fallen and dies.
    static constexpr float kFallenHeight = -10.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Target and components, and the chase from the next frame on; runs every time the object is enabled.
    void BasicEnemyInitialitzation();
    void LookToTarget();
    void MoveTowardsTarget();
    void AttackTarget(Stickman& victim);
    void GetProjectileHit(engine::GameObject* bullet) override;
    // The knock-back away from `attacker`, when the object is active.
    void DisplayDamageEffects(engine::GameObject* attacker) override;

protected:
    void ReportDeath() override;
    // Takes the defender as the target once one is in the level; false while there is none.
    bool AcquireTarget();
    // The rescue of an enemy stuck off the navigation mesh; called from every per-frame step.
    void KeepOnCourse();
    // The target's distance, or a very large one without a target.
    float DistanceToTarget() const;

private:
    engine::Routine StartChaseNextFrame();
    engine::Routine Blow(engine::Ref<Stickman> victim);
    engine::Routine HurtSequence(engine::Ref<engine::GameObject> attacker);
    engine::NotCopied<float> offCourseSeconds_;

    // Run-time state.
    bool movingTowardsTarget = false;
};

}  // namespace game
