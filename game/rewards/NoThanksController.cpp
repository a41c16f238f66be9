/*
 * Sets up the plain reward button on its first enabling only: it reads the level's reward, starts
 * the delayed fades, binds the click and leaves a routine to make the button pressable after the
 * same delay. A press hands this object to the screens' coin claim.
 */
#include "game/rewards/NoThanksController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/WidgetFades.h"

namespace game {

void NoThanksController::OnEnable() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    ShowButton();
}

void NoThanksController::ShowButton() {
    // With no current level the amount keeps the value it has; a negative reward counts as 0.
    if (GameManager* manager = GameManager::get(); manager && manager->currentLevel)
        totalMoney = std::max(0, manager->currentLevel->levelReward);
    if (moneyText) moneyText->text = "+" + std::to_string(totalMoney);
    FadeInImages(gameObject(), fadeTime, engine::Ease::OutQuad, delay);
    FadeInTexts(gameObject(), fadeTime, engine::Ease::OutQuad, delay);
    if (!button) button = gameObject().GetComponentInChildren<engine::Button>(true);
    if (!button) return;
    button->interactable = false;
    engine::Ref<NoThanksController> self(this);
    click_ = button->onClick.AddListener([self] {
        if (!self) return;
        if (engine::Wired(*self, "screens", self->screens)) self->screens->ClaimCoins(*self);
    });
    StartCoroutine(EnableAfterDelay());
}

engine::Routine NoThanksController::EnableAfterDelay() {
    co_await engine::WaitForSeconds{delay};
    EnableClick();
}

void NoThanksController::EnableClick() {
    if (button && !disabled_) button->interactable = true;
}

engine::Transform& NoThanksController::GetCoinPosition() {
    return coinPlaceholder ? *coinPlaceholder : transform();
}

void NoThanksController::DisableButton() {
    // Remembered as well as applied: EnableAfterDelay may still be waiting, and its EnableClick
    // would otherwise make the button pressable again.
    disabled_ = true;
    if (button) button->interactable = false;
}

}  // namespace game
