/*
 * Fills the level's target list from its children at start and, on a bonus level, ties the coins
 * to one attempt: sending the creature stores the shown level number, and a later start under that
 * same number takes the coins away.
 */
#include "game/level/LevelView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCoin.h"
#include "game/level/PlayerTarget.h"

namespace game {
namespace {
constexpr const char* BONUS_LEVEL_PLAYED = "BonusLevelPlayed";

int32_t CurrentFakeLevel() {
    GameManager* gameManager = GameManager::get();
    return gameManager ? gameManager->CurrentFakeLevelIndex() : 0;
}
}  // namespace

void LevelView::Start() {
    playerTargets.clear();
    for (PlayerTarget* target : gameObject().GetComponentsInChildren<PlayerTarget>(true))
        playerTargets.emplace_back(target);

    // A bonus level's coins can be collected on the first attempt only.
    if (kind == LevelKind::BONUS &&
        engine::PlayerPrefs::GetInt(BONUS_LEVEL_PLAYED, 0) == CurrentFakeLevel()) {
        for (LevelCoin* coin : gameObject().GetComponentsInChildren<LevelCoin>(true)) coin->TakeAway();
    }
}

void LevelView::OnCharacterSend() {
    if (kind == LevelKind::BONUS) engine::PlayerPrefs::SetInt(BONUS_LEVEL_PLAYED, CurrentFakeLevel());
}

void LevelView::RemoveTarget(PlayerTarget& target) {
    // Entries are matched by address, so removing a target that has already left the list changes
    // nothing.
    std::erase_if(playerTargets,
                  [&](const engine::Ref<PlayerTarget>& entry) { return entry.get() == &target; });
}

}  // namespace game
