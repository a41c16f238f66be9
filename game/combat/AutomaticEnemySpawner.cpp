#include "game/combat/AutomaticEnemySpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/Stickman.h"

namespace game {
namespace {
// A period of zero would spawn two enemies every frame; a tenth of a second is the least we allow.
constexpr float kShortestPeriod = 0.1f;
}  // namespace

void AutomaticEnemySpawner::Start() { StartSpawning(); }

void AutomaticEnemySpawner::StartSpawning() {
    if (spawningEnemyPeriod < kShortestPeriod)
        engine::Log::Warning("Enemy spawner '" + gameObject().name + "': period " +
                             std::to_string(spawningEnemyPeriod) + " s is too short; using 0.1 s");
    StartCoroutine(SpawnForever());
}

int AutomaticEnemySpawner::aliveEnemies() const {
    return static_cast<int>(std::count_if(spawned_->begin(), spawned_->end(), [](const auto& enemy) {
        const Stickman* fighter = enemy ? enemy->template GetComponent<Stickman>() : nullptr;
        return fighter && !fighter->isDead;
    }));
}

engine::Routine AutomaticEnemySpawner::SpawnForever() {
    // Enemies made while the player still draws would all be waiting, and charge together at the landing.
    co_await engine::WaitUntil{[] { return combat::DefenderInLevel() != nullptr; }};
    for (;;) {
        co_await engine::WaitForSeconds{std::max(spawningEnemyPeriod, kShortestPeriod)};
        const engine::GameObject* original = enemyTemplate.get();
        if (!original) continue;
        std::erase_if(spawned_.get(), [](const auto& enemy) { return !enemy; });
        // The copies register themselves and take the defender as their target when enabled.
        for (int i = 0; i < 2 && aliveEnemies() < std::max(maxEnemies, 1); ++i)
            spawned_->emplace_back(engine::Instantiate(*original, transform().position(), engine::kIdentity));
    }
}

}  // namespace game
