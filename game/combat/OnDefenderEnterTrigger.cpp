/*
 * Waits for the defender's own object to enter, then either reports the finish line or spawns the
 * next enemy wave, once.
 */
#include "game/combat/OnDefenderEnterTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/EnemyWaves.h"
#include "game/level/GameManager.h"

namespace game {

void OnDefenderEnterTrigger::OnTriggerEnter(engine::Collider& other) {
    if (alreadyCalled) return;
    engine::GameObject* defender = combat::DefenderInLevel();
    // Compares the objects themselves, so a collider on a child object of the defender does not
    // fire it.
    if (!defender || &other.gameObject() != defender) return;
    if (isFinishLine) {
        if (GameManager* manager = GameManager::get()) manager->OnFinishLineReached();
    } else if (EnemyWaves* waves = LevelEnemyWaves()) {
        waves->SpawnNextWave();
    } else {
        engine::Log::Warning("Wave trigger reached in a level without enemy waves");
    }
    // Set after the warning too, so a level without waves logs it once per trigger.
    alreadyCalled = true;
}

}  // namespace game
