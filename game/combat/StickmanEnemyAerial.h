#pragma once
#include <vector>

#include "game/combat/StickmanEnemy.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The aerial carrier: it patrols its waypoints and chases the defender in turns of kTurnSeconds, and
// drops two enemies per cycle while fewer than maxEnemies of its drops are alive.
class StickmanEnemyAerial : public StickmanEnemy {
public:
    ENGINE_COMPONENT(StickmanEnemyAerial)

    engine::Ref<engine::GameObject> enemyTemplate;  // the enemy it drops
    float spawningEnemyPeriod = 3.0f;               // seconds between drop cycles
    engine::Vector3 spawningOffset{1, 0, 0};        // world offset of the two drop points (+ and −)
    float loadingTime = 0.5f;                       // seconds of squash before a drop
    float squashLoadingScale = 0.3f;                // y scale while squashing
    engine::Ref<engine::ParticleSystem> spawningParticles;  // may be empty
    // Patrol points in world space; at least one. With waypointsFromSpawn they are offsets from where the
    // carrier stands when it is first enabled, so one template patrols wherever a wave puts it.
    std::vector<engine::Vector3> waypoints;
    bool waypointsFromSpawn = false;
    int currentWaypointIndex = 0;
    bool wanderingPhase = true;  // patrolling (true) or chasing (false)
    float detectionRadius = 6.0f;
    bool enemyActivated = false;
    int maxEnemies = 5;  // most dropped enemies alive at once
    int currentEnemies = 0;

    static constexpr float kTurnSeconds = 4.0f;  // patrol and chase alternate this often
    static constexpr float kUnsquashSeconds = 0.1f;

    void OnEnable() override;
    void Update() override;
    // Another drop routine beside the running one.
    void StartSpawning();

private:
    engine::Routine Patrol();
    engine::Routine DropForever();
    void Drop(engine::Vector3 at);
    bool waypointsPlaced_ = false;
};

}  // namespace game
