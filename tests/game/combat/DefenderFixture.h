#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/combat/EnemyWaves.h"
#include "game/combat/Stickman.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/LevelCycleFixture.h"

namespace engine {
class Camera;
}
namespace game {
class CharacterManager;
class StickmanDefender;
class TargetController;
}  // namespace game

// Stands in for the enemy waves: the enemies a test places, and a count of waves asked for.
class FakeWaves : public engine::Behaviour, public game::LevelEnemies, public game::EnemyWaves {
public:
    ENGINE_COMPONENT(FakeWaves)
    void StartEnemyWaves() override {}
    void KillAllEnemies() override {}
    const std::vector<engine::Ref<game::Stickman>>& currentEnemies() const override { return enemies; }
    void SpawnNextWave() override { ++wavesAskedFor; }
    int wavesSpawned() const override { return wavesAskedFor; }
    int EnemiesStandingBefore(const engine::Transform&) const override { return 0; }
    int enemiesFallen() const override { return 0; }
    std::vector<engine::Ref<game::Stickman>> enemies;
    int wavesAskedFor = 0;
};

// A loaded level with a floor, the main camera behind the origin looking down +z, the real creature sent
// onto the origin, fake enemy waves and a character manager that holds the creature.
class DefenderTest : public LevelCycleTest {
protected:
    void SetUp() override;

    // A plain fighter on the "Enemy" layer with a body-sized collider, in the waves' list.
    game::Stickman& AddEnemy(engine::Vector3 position, float health = 3);
    // A shootable target in the level's list.
    game::TargetController& AddTarget(engine::Vector3 position, int hits = 1);
    // A tap (down and up) on the screen point of `world`.
    void TapOn(engine::Vector3 world);
    // Shots in flight (objects carrying a launched Projectile).
    std::vector<engine::GameObject*> Shots();

    engine::Camera* camera = nullptr;
    FakeWaves* waves = nullptr;
    game::CharacterManager* characters = nullptr;
    game::StickmanDefender* defender = nullptr;
};
