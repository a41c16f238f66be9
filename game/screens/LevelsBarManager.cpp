/*
 * Fills five bubbles with level numbers, colours and kind icons around the player's stored level.
 * SetupBar reads that level, finds the first level of its run through GetCurrentLevelRange, then
 * asks the game manager which template each current or later level will use. Bubbles of later
 * levels keep their authored colour.
 */
#include "game/screens/LevelsBarManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::Image>& icon) {
    if (icon) icon->gameObject().SetActive(true);
}

}  // namespace

int32_t LevelsBarManager::GetCurrentLevelRange() const {
    // Steps down to a multiple of five: a current level of 7 gives 7, 6, 5, so the bar covers 5 to
    // 9. It needs currentRealLevel set first.
    int32_t first = currentRealLevel;
    while (first % BUBBLES != 0) --first;
    return first;
}

void LevelsBarManager::SetupBar() {
    // The game manager repairs a stored level out of range; the bar never computes with one either.
    const int32_t shownLevel = engine::PlayerPrefs::GetInt(GameManager::CURRENT_FAKE_LEVEL, 1);
    // The stored level counts from 1 and the bar from 0: a stored 8 becomes 7, and its bubble
    // shows 8 again through the + 1 below.
    currentRealLevel = std::clamp(shownLevel, 1, GameManager::kMaxLevel) - 1;
    const int32_t first = GetCurrentLevelRange();
    GameManager* gameManager = GameManager::get();
    const int32_t templateCount = gameManager ? static_cast<int32_t>(gameManager->levels.size()) : 0;

    for (int i = 0; i < BUBBLES; ++i) {
        const int32_t level = first + i;
        // Completed levels get no icon. The count is 0 without a game manager, so this test also
        // guards the modulo and the access to its levels.
        if (level >= currentRealLevel && templateCount > 0) {
            // Wrapped as the level load wraps it: with one template the arithmetic's index 1 is template 0.
            const int32_t templateIndex =
                GameManager::SimulateCompletions(level, templateCount).currentLevel % templateCount;
            if (const LevelView* view = gameManager->levels[templateIndex].get()) {
                switch (view->kind) {
                    case LevelKind::BONUS:
                        Show(bonusLevelIcons[i]);
                        break;
                    case LevelKind::SPECIAL:
                        Show(specialLevelIcons[i]);
                        break;
                    case LevelKind::BOSS:
                        Show(bossLevelIcons[i]);
                        break;
                    case LevelKind::NORMAL:
                        break;
                }
            }
        }
        if (levelTexts[i]) levelTexts[i]->text = std::to_string(level + 1);
        engine::Image* bubble = levelBubbles[i].get();
        if (!bubble) continue;
        if (level < currentRealLevel) bubble->color = completedLevelColor;
        if (level == currentRealLevel) {
            // Loops without end, so the current bubble keeps swelling to 1.03 and back.
            engine::TweenScale(bubble->transform(), 1.03f, 0.75f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutQuad);
            bubble->color = currentLevelColor;
        }
    }
}

}  // namespace game
