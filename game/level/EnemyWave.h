#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// One row of a wave: `enemyCount` copies of the enemy template `enemyType`.
struct EnemySquad {
    std::string className = "Enemy Squad";
    engine::Ref<engine::GameObject> enemyType;
    int enemyCount = 0;
};

// A wave of a level, spawned in formation at `spawnPoint`.
struct EnemyWave {
    std::string className = "Enemy Wave";
    std::vector<EnemySquad> enemySquads;
    engine::Ref<engine::Transform> spawnPoint;
    bool startWithPreviousWave = false;
};

}  // namespace game
