/*
 * Runs the enemy side of a level: it spawns waves, tracks who is alive and reacts to deaths. Start
 * takes the waves from the level in play, and StartEnemyWaves then spawns the first one a little
 * later; further waves come from SpawnNextWave. Spawned enemies enter currentEnemyStickmans
 * through Register and leave it in OnEnemyDie, which onStickmanDie calls. Queries and kill-all go
 * through LivingEnemies, which filters that list, so destroyed or dead entries do no harm in
 * between.
 */
#include "game/combat/EnemyController.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/StickmanEnemy.h"
#include "game/level/BossLevelView.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace game {
void EnemyController::Awake() {
    BecomeSingleton();
    // Bound to this controller, so the listener goes with it.
    onStickmanDie.AddPersistentListener<EnemyController>(
        this, [](EnemyController& self, StickmanEnemy& enemy) { self.OnEnemyDie(enemy); });
}

void EnemyController::Start() {
    GameManager* manager = GameManager::get();
    LevelView* level = manager ? manager->LevelInPlay() : nullptr;
    if (level) currentEnemyWaves = level->levelWaves;
}

void EnemyController::StartEnemyWaves() { StartCoroutine(StartWavesNextFrame()); }

engine::Routine EnemyController::StartWavesNextFrame() {
    co_await engine::WaitForSeconds{0};
    lastWaveIndex = 0;
    SpawnNextWave();
}

// Spawns the wave at lastWaveIndex and moves the index on. Past the last wave it does nothing, so
// extra calls are harmless.
void EnemyController::SpawnNextWave() {
    if (lastWaveIndex < 0 || lastWaveIndex >= static_cast<int>(currentEnemyWaves.size())) return;
    const EnemyWave& wave = currentEnemyWaves[lastWaveIndex];
    if (const engine::Transform* spawnPoint = wave.spawnPoint.get()) {
        engine::Vector3 rowCentre = spawnPoint->position();
        const engine::Vector3 right = spawnPoint->right(), forward = spawnPoint->forward();
        for (const EnemySquad& squad : wave.enemySquads) {
            const engine::GameObject* enemyType = squad.enemyType.get();
            if (!enemyType) {
                engine::Log::Warning("Enemy wave " + std::to_string(lastWaveIndex) + ": a squad has no enemy");
            } else {
                const float n = static_cast<float>(squad.enemyCount);
                // The factor n / 2 - i is in floating point: three enemies at 0.3 apart stand at
                // +0.45, +0.15 and -0.15 along the spawn point's right, four at +0.6, +0.3, 0 and
                // -0.3.
                for (int i = 0; i < squad.enemyCount; ++i)
                    SpawnEnemy(*enemyType, rowCentre + right * lateralOffset * (n / 2 - static_cast<float>(i)));
            }
            // Moves on for a squad without an enemy type too, so the rows behind it keep their
            // places.
            rowCentre += forward * frontalOffset;
        }
    } else {
        engine::Log::Warning("Enemy wave " + std::to_string(lastWaveIndex) + " has no spawn point");
    }
    // Counts a wave without a spawn point as well, otherwise every later call would stop at the
    // same wave. It must come before the recursive call, which reads the new index.
    ++lastWaveIndex;
    // A run of chained waves spawns in one call: if waves 1 and 2 have the flag and wave 3 does
    // not, spawning wave 0 brings 0, 1 and 2 and leaves the index at 3.
    if (lastWaveIndex < static_cast<int>(currentEnemyWaves.size()) &&
        currentEnemyWaves[lastWaveIndex].startWithPreviousWave)
        SpawnNextWave();
}

StickmanEnemy* EnemyController::SpawnEnemy(const engine::GameObject& enemyType, engine::Vector3 spawnPosition) {
    engine::GameObject* copy = engine::Instantiate(enemyType, spawnPosition, engine::kIdentity);
    if (!copy) return nullptr;
    // Multiplied from the left, the half turn is about the world's vertical axis, on top of the
    // rotation the copy already has.
    copy->transform().SetRotation(engine::AngleAxis(180, engine::vec3::up) * copy->transform().rotation());
    StickmanEnemy* enemy = copy->GetComponent<StickmanEnemy>();
    if (!enemy) {
        engine::Log::Warning("Enemy template '" + enemyType.name + "' has no enemy behaviour");
        return nullptr;
    }
    // Without a defender in the level, the target is left as the copy has it.
    if (engine::GameObject* defender = combat::DefenderInLevel()) enemy->target = defender;
    Register(*enemy);
    if (copy->GetComponent<engine::TweenAnimation>())
        StartCoroutine(PlaySpawnAnimation(engine::Ref<engine::GameObject>(copy)));
    return enemy;
}

engine::Routine EnemyController::PlaySpawnAnimation(engine::Ref<engine::GameObject> enemy) {
    co_await engine::WaitForSeconds{kSpawnAnimationDelay};
    // The enemy may be destroyed during the delay, so the Ref is tested again before use.
    if (engine::GameObject* spawned = enemy.get())
        if (auto* animation = spawned->GetComponent<engine::TweenAnimation>()) animation->Play();
}

// Safe to call repeatedly for one enemy: a listed one is not added twice, and a dead one is
// refused so that it cannot come back into the list.
void EnemyController::Register(StickmanEnemy& enemy) {
    if (enemy.isDead) return;
    const bool listed = std::any_of(currentEnemyStickmans.begin(), currentEnemyStickmans.end(),
                                    [&](const engine::Ref<StickmanEnemy>& entry) { return entry.get() == &enemy; });
    if (!listed) currentEnemyStickmans.emplace_back(&enemy);
}

// Returns a separate list of pointers, so a caller may hurt enemies while walking it even though a
// death erases entries from currentEnemyStickmans. The pointers are for immediate use, not for
// keeping across frames.
std::vector<StickmanEnemy*> EnemyController::LivingEnemies() const {
    std::vector<StickmanEnemy*> living;
    for (const auto& entry : currentEnemyStickmans)
        if (StickmanEnemy* enemy = entry.get(); enemy && !enemy->isDead) living.push_back(enemy);
    return living;
}

// The result refers to one shared buffer that the next call clears and refills, so a caller that
// needs it longer must copy it.
const std::vector<engine::Ref<Stickman>>& EnemyController::currentEnemies() const {
    fighters_->clear();
    for (StickmanEnemy* enemy : LivingEnemies()) fighters_->emplace_back(enemy);
    return fighters_;
}

int EnemyController::EnemiesStandingBefore(const engine::Transform& line) const {
    int standing = 0;
    // A negative dot product means the enemy is on the side the line's forward points away from.
    // For a line at z = 10 facing +z, an enemy at z = 8 gives -2 and counts; one at z = 10 gives 0
    // and does not.
    for (const StickmanEnemy* enemy : LivingEnemies())
        if (glm::dot(enemy->transform().position() - line.position(), line.forward()) < 0) ++standing;
    return standing;
}

// Counts the death and drops the enemy from the list, along with entries whose object is already
// gone. Both happen before the early returns, so they hold for ordinary enemies too.
void EnemyController::OnEnemyDie(StickmanEnemy& enemy) {
    ++fallen_;
    std::erase_if(currentEnemyStickmans,
                  [&](const engine::Ref<StickmanEnemy>& entry) { return !entry || entry.get() == &enemy; });
    if (!enemy.triggersWinLevelAfterDeath) return;
    // A decisive death in a boss level goes to the loot step; in other levels it ends the game as
    // won.
    GameManager* manager = GameManager::get();
    if (!manager) return;
    // The game manager ignores a second end, so a second decisive death changes nothing.
    if (dynamic_cast<BossLevelView*>(manager->LevelInPlay()))
        manager->TriggerBossLoot();
    else
        manager->EndGame(true);
}

void EnemyController::KillAllEnemies() {
    for (StickmanEnemy* enemy : LivingEnemies()) enemy->DecreaseHealth(kKillAllDamage);
    StartCoroutine(KillRegisteredEachFrame());
}

engine::Routine EnemyController::KillRegisteredEachFrame() {
    // Split children of killed blobs register in the frames after; they die too, until a frame finds none.
    for (;;) {
        // Waiting first gives enemies that appear as a result of the last blows a frame to
        // register before the list is read.
        co_await engine::NextFrame{};
        const std::vector<StickmanEnemy*> living = LivingEnemies();
        if (living.empty()) co_return;
        for (StickmanEnemy* enemy : LivingEnemies()) enemy->DecreaseHealth(kKillAllDamage);
    }
}

}  // namespace game
