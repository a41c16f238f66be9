#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/EnemyController.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/level/LevelCycleFixture.h"

// A fight on a small course: a floor 12 wide from z = -10 to z = 30 (top at y = 0) with low side walls and a
// wall across the left of the middle (x -6 to 1, z 9 to 11), its navigation mesh, the real enemy controller
// and enemy templates, and a defender standing at the origin.
class EnemyFight : public LevelCycleTest {
protected:
    struct Squad {
        std::string type;
        int count;
    };
    // Before Play: a wave of the level at `spawnPoint`, facing `rotationY` degrees.
    void AddWave(engine::Vector3 spawnPoint, std::vector<Squad> squads, bool startWithPreviousWave = false,
                 float rotationY = 180);
    // Before Play: an extra solid box in the level.
    void AddBox(engine::Vector3 centre, engine::Vector3 size);
    // Loads the game scene with the course and puts the defender in it; `boss` makes it a boss level.
    void Play(bool boss = false);

    game::EnemyController& enemies() { return *game::EnemyController::get(); }
    game::StickmanDefender& defender() { return *defender_; }
    // A copy of the enemy template `type` at `at`, as a wave spawns it.
    game::StickmanEnemy& Spawn(const std::string& type, engine::Vector3 at);
    template <class T>
    T& Spawn(const std::string& type, engine::Vector3 at) {
        return dynamic_cast<T&>(Spawn(type, at));
    }
    size_t Living() { return enemies().LivingEnemies().size(); }
    // Frames of 1/60 s until `seconds` have passed, calling `each` after every frame.
    template <class Each>
    void AdvanceWatching(float seconds, Each each) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            test.Step();
            each();
        }
    }

    engine::Ref<game::StickmanDefender> defender_;

private:
    struct PendingWave {
        engine::Vector3 spawnPoint;
        float rotationY;
        std::vector<Squad> squads;
        bool chained;
    };
    std::vector<PendingWave> waves_;
    std::vector<std::pair<engine::Vector3, engine::Vector3>> boxes_;
};
