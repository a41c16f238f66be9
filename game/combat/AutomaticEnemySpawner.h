#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A level object that keeps producing enemies, two at a time, on a timer, for as long as it exists.
class AutomaticEnemySpawner : public engine::Behaviour {
public:
    ENGINE_COMPONENT(AutomaticEnemySpawner)

    engine::Ref<engine::GameObject> enemyTemplate;
    float spawningEnemyPeriod = 5.0f;  // seconds between two pairs (> 0)

    void Start() override;
    // Starts another spawning routine beside the running ones.
    void StartSpawning();

private:
    engine::Routine SpawnForever();
};

}  // namespace game
