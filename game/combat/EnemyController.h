#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "game/combat/EnemyWaves.h"
#include "game/level/EnemyWave.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class GameObject;
}

namespace game {

class StickmanEnemy;

// Spawns a level's enemies in waves, keeps the list of living enemies that targeting and kill-all use, and
// turns the death of a decisive enemy into a won level. The game scene's singleton.
class EnemyController : public engine::Behaviour, public engine::SceneSingleton<EnemyController>, public LevelEnemies, public EnemyWaves {
public:
    ENGINE_COMPONENT(EnemyController)

    int lastWaveIndex = 0;  // the next wave to spawn; only grows
    std::vector<engine::Ref<StickmanEnemy>> currentEnemyStickmans;
    engine::Event<StickmanEnemy&> onStickmanDie;  // fired by every enemy's death
    std::vector<EnemyWave> currentEnemyWaves;
    float lateralOffset = 0.3f;  // world units between the enemies of a row
    float frontalOffset = 1.0f;  // world units between rows

    static constexpr float kKillAllDamage = 10000.0f;
    // Seconds after a spawn before the template's own tween animation starts.
    static constexpr float kSpawnAnimationDelay = 1.0f;


    void Awake() override;
    void Start() override;

    // The defender was sent: the first wave (and those chained to it) spawn on the next frame.
    void StartEnemyWaves() override;
    void SpawnNextWave() override;
    StickmanEnemy* SpawnEnemy(const engine::GameObject& enemyType, engine::Vector3 spawnPosition);
    void KillAllEnemies() override;
    int wavesSpawned() const override { return lastWaveIndex; }
    int EnemiesStandingBefore(const engine::Transform& line) const override;
    int enemiesFallen() const override { return fallen_; }
    void OnEnemyDie(StickmanEnemy& enemy);
    // Adds an enemy that started on its own (placed in the level, dropped by a carrier, split off a blob).
    void Register(StickmanEnemy& enemy);
    // Living enemies, the destroyed ones left out.
    std::vector<StickmanEnemy*> LivingEnemies() const;
    // The living enemies as fighters, for the defender's aim.
    const std::vector<engine::Ref<Stickman>>& currentEnemies() const override;

private:
    engine::Routine StartWavesNextFrame();
    engine::Routine KillRegisteredEachFrame();
    engine::Routine PlaySpawnAnimation(engine::Ref<engine::GameObject> enemy);
    mutable engine::NotCopied<std::vector<engine::Ref<Stickman>>> fighters_;  // rebuilt on every read
    int fallen_ = 0;
};

}  // namespace game
