#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class Stickman;

// What the fight asks of the level's enemy waves: the enemies now alive (the defender aims at them first)
// and the next wave, started when the creature walks into a wave trigger. Implemented by the enemy
// controller the game manager holds as `enemyManager`; a level without one has no enemies.
class EnemyWaves {
public:
    virtual ~EnemyWaves() = default;
    // Empty before the first wave and once the last enemy is gone.
    virtual const std::vector<engine::Ref<Stickman>>& currentEnemies() const = 0;
    virtual void SpawnNextWave() = 0;
};

// The game manager's enemy controller as waves, or null.
EnemyWaves* LevelEnemyWaves();

}  // namespace game
