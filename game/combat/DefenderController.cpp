/*
 * Hands out copies of the first template at the spawners in turn, with currentSpawnerIndex
 * carrying the place in the round from call to call.
 */
#include "game/combat/DefenderController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

engine::GameObject* DefenderController::SpawnDefender(engine::GameObject*) {
    engine::Log::Info("Spawned defender");
    engine::GameObject* original = defenderPrefabs.empty() ? nullptr : defenderPrefabs.front().get();
    if (!original || defenderSpawners.empty()) {
        engine::Log::Warning("DefenderController: no defender template or no spawner");
        return nullptr;
    }
    // The index is a public field, so a value outside the list goes back to the first spawner.
    if (currentSpawnerIndex < 0 || currentSpawnerIndex >= static_cast<int32_t>(defenderSpawners.size()))
        currentSpawnerIndex = 0;
    engine::GameObject* spawner = defenderSpawners[currentSpawnerIndex].get();
    // Moves on before the null test, so an empty slot costs one call and does not stop the round.
    // With 3 spawners the index runs 0, 1, 2, 0.
    currentSpawnerIndex = (currentSpawnerIndex + 1) % static_cast<int32_t>(defenderSpawners.size());
    if (!spawner) return nullptr;
    return engine::Instantiate(*original, spawner->transform().position(), engine::kIdentity);
}

}  // namespace game
