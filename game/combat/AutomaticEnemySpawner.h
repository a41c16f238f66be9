#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A level object that keeps producing enemies, two at a time, on a timer, once the fight has begun (the
// defender is in the level) and for as long as it exists; never more than `maxEnemies` of its own alive.
class AutomaticEnemySpawner : public engine::Behaviour {
public:
    ENGINE_COMPONENT(AutomaticEnemySpawner)

    engine::Ref<engine::GameObject> enemyTemplate;
    float spawningEnemyPeriod = 5.0f;  // seconds between two pairs (> 0)
    int maxEnemies = 6;                // of its own copies alive at once (> 0)

    void Start() override;
    // Starts another spawning routine beside the running ones.
    void StartSpawning();
    // Its copies still alive.
    int aliveEnemies() const;

private:
    engine::Routine SpawnForever();
    engine::NotCopied<std::vector<engine::Ref<engine::GameObject>>> spawned_;
};

}  // namespace game
