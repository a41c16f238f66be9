/*
 * Lets the creature take a key once per shown level number. Start compares the stored level with
 * the shown one, then either clears the caught flag or hides a key already taken. A touch leads to
 * Collect, which raises the stored key count, tells the key panel and writes the flag and level
 * that the next Start reads.
 */
#include "game/rewards/ChestKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "game/level/GameManager.h"
#include "game/rewards/KeyPanelController.h"

#include <cmath>

namespace game {
namespace {

using engine::PlayerPrefs;

int32_t ShownLevel() {
    GameManager* gameManager = GameManager::get();
    return gameManager ? gameManager->CurrentFakeLevelIndex() : 1;
}

}  // namespace

void ChestKey::Start() {
    const int32_t level = ShownLevel();
    // With nothing stored, the default is the shown level itself, so the check falls through to
    // the flag, whose default of 0 leaves the key visible.
    if (PlayerPrefs::GetInt(CURRENT_KEY_CATCHED_LEVEL, level) != level) {
        PlayerPrefs::SetInt(CURRENT_KEY_CATCHED_LEVEL, level);
        PlayerPrefs::SetInt(CURRENT_KEY_ALREADY_CATCHED, 0);
    } else if (PlayerPrefs::GetInt(CURRENT_KEY_ALREADY_CATCHED, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    // One turn lasts 360 / speed seconds, so 120 gives 3 seconds. A speed of 0 would divide by
    // zero and starts no tween.
    if (spinSpeed != 0)
        engine::TweenLocalRotate(transform(), {0, 360, 0}, 360 / std::abs(spinSpeed),
                                 engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
}

void ChestKey::OnTriggerEnter(engine::Collider& other) {
    // Any of the defender's colliders; several may enter in one step.
    if (collected_ || !IsCreature(other.gameObject())) return;
    Collect();
}

void ChestKey::Collect() {
    // Set first, so that another collider entering in the same step cannot count a second key.
    collected_ = true;
    const engine::Vector3 at = transform().position();
    if (spawnParticles) engine::Instantiate(*spawnParticles, at, engine::kIdentity)->SetActive(true);
    const int32_t held = KeyPanelController::StoredKeys();
    if (held < KeyPanelController::kMaxKeys) {
        PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, held + 1);
        if (KeyPanelController* panel = KeyPanelController::get()) {
            GameManager* gameManager = GameManager::get();
            engine::Camera* camera = gameManager ? gameManager->mainCamera.get() : nullptr;
            if (camera) {
                const engine::Vector3 screen = camera->WorldToScreenPoint(at);
                panel->UnlockKeyFrom({screen.x, screen.y});
            } else {
                panel->UnlockKey();
            }
        }
    } else {
        engine::Log::Info("Key collected with every key slot full; the count stays at " +
                          std::to_string(held));
    }
    // Written with full slots too: the key is spent for this level either way.
    PlayerPrefs::SetInt(CURRENT_KEY_ALREADY_CATCHED, 1);
    PlayerPrefs::SetInt(CURRENT_KEY_CATCHED_LEVEL, ShownLevel());
    // The spin loops without end, so it has to be stopped here.
    engine::Tween::KillTweensOf(transform());
    OnKeyTaken.Invoke();
    gameObject().SetActive(false);
}

}  // namespace game
