#include "game/creature/CharacterManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/combat/StickmanDefender.h"
#include "game/level/GameManager.h"

namespace game {
namespace {
engine::Ref<CharacterManager> singleton;
}  // namespace

CharacterManager* CharacterManager::get() {
    if (!singleton) singleton = engine::FindObjectOfType<CharacterManager>();
    return singleton.get();
}

void CharacterManager::Awake() {
    singleton = this;
    NewDefender();
    if (previousDefender) previousDefender->transform().SetRotation(engine::kIdentity);
}

void CharacterManager::NewDefender() {
    if (defenderPrefabs.empty()) {
        engine::Log::Warning("CharacterManager: no defender template");
        return;
    }
    const auto& chosen = defenderPrefabs[engine::Random::Range(0, static_cast<int>(defenderPrefabs.size()))];
    if (!chosen) return;
    currentDefender = engine::Instantiate(*chosen, modelingZone.get());
}

void CharacterManager::SendCharacter(bool reusePrevious) {
    StickmanDefender* ground = nullptr;
    if (reusePrevious) {
        if (currentDefender) engine::Destroy(&currentDefender->gameObject());
        ground = previousDefender.get();
    } else {
        ground = currentDefender.get();
        if (previousDefender) engine::Destroy(&previousDefender->gameObject());
        previousDefender = nullptr;
    }
    currentGroundDefender = ground;
    if (!ground) {
        engine::Log::Warning("CharacterManager: no creature to send");
        NewDefender();
        return;
    }

    engine::Transform& t = ground->transform();
    t.SetParent(nullptr, true);
    const engine::Vector3 spawn = spawnZone ? spawnZone->position() : engine::vec3::zero;
    if (reusePrevious) {
        t.SetEulerAngles({0, 0, 0});
        t.SetPosition(spawn);
    } else {
        t.SetEulerAngles({0, 180, 0});
        engine::TweenJump(t, spawn, kJumpHeight, 1, kJumpSeconds).SetEase(jumpAnimation);
        engine::TweenScale(t, LandedScale(), kJumpSeconds).SetEase(engine::Ease::OutQuad);
        engine::TweenRotate(t, {0, 180, 0}, kSpinSeconds, engine::RotateMode::WorldAxisAdd)
            .SetEase(engine::Ease::Linear)
            .SetLoops(kSpinTurns, engine::LoopType::Incremental);
    }

    if (auto* animator = ground->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    StartCoroutine(EnableAnimatorNextFrame(ground));

    NewDefender();
    ground->gameObject().SetActive(true);
    if (currentDefender) currentDefender->gameObject().SetActive(false);
    if (GameManager* manager = GameManager::get(); manager && manager->enemyManager)
        manager->enemyManager->StartEnemyWaves();
}

engine::Vector3 CharacterManager::LandedScale() const {
    // From the drawing's scale, not the creature's own: a kept creature brought back to the drawing and
    // sent again lands at the same size instead of growing once more.
    const engine::Vector3 drawn = modelingZone ? modelingZone->lossyScale() : engine::vec3::one;
    return drawn * landingScale;
}

engine::Routine CharacterManager::EnableAnimatorNextFrame(engine::Ref<StickmanDefender> defender) {
    co_await engine::NextFrame();
    if (!defender) co_return;
    if (auto* animator = defender->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (previousDefender)
        if (auto* animator = previousDefender->GetComponent<engine::Animator>())
            animator->SetBool("IsVictory", false);
}

void CharacterManager::ToggleAttachPoints() {
    if (currentDefender) currentDefender->ToggleAttachPoints();
}

}  // namespace game
