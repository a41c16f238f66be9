/*
 * Polls the level's enemy counts each frame until the wave and kill conditions both hold, then
 * opens once: the blocker goes first, the bars sink as a tween, and listeners are told without
 * waiting for it.
 */
#include "game/course/GuardedGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCollaborators.h"

namespace game {

void GuardedGate::Update() {
    if (!open_ && GuardsDown()) Open();
}

bool GuardedGate::GuardsDown() const {
    const GameManager* manager = GameManager::get();
    const LevelEnemies* enemies = manager ? manager->enemyManager.get() : nullptr;
    if (!enemies) return false;
    // Waves count from 0 but wavesSpawned is a total, so opensAfterWave 0 needs at least 1
    // spawned.
    if (opensAfterWave >= 0 &&
        (enemies->wavesSpawned() <= opensAfterWave || enemies->EnemiesStandingBefore(transform()) > 0))
        return false;
    return enemies->enemiesFallen() >= opensAfterKills;
}

void GuardedGate::Open() {
    // Stops Update from opening the gate again.
    open_ = true;
    // The way is free at once; the bars only show it.
    if (engine::Collider* shut = blocker.get()) shut->SetEnabled(false);
    if (engine::Transform* sinking = bars.get()) {
        engine::TweenLocalMoveY(*sinking, sinking->localPosition().y - sinkDepth, sinkSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([gone = engine::Ref<engine::GameObject>(&sinking->gameObject())] {
                // The bars may be destroyed while sinking, hence the Ref.
                if (gone) gone->SetActive(false);
            });
    }
    OnOpened.Invoke();
}

}  // namespace game
