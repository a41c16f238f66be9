#include "game/combat/AutomaticEnemySpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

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

engine::Routine AutomaticEnemySpawner::SpawnForever() {
    for (;;) {
        co_await engine::WaitForSeconds{std::max(spawningEnemyPeriod, kShortestPeriod)};
        const engine::GameObject* original = enemyTemplate.get();
        if (!original) continue;
        // The copies register themselves and take the defender as their target when enabled.
        for (int i = 0; i < 2; ++i) engine::Instantiate(*original, transform().position(), engine::kIdentity);
    }
}

}  // namespace game
