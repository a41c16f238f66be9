/*
 * Gives a coin claim its start point, hiding the amount's label as it is asked for, and turns off
 * the button found on or below the object.
 */
#include "game/rewards/LootButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace game {

engine::Transform& LootButtonController::GetCoinPosition() {
    if (moneyPosition) moneyPosition->gameObject().SetActive(false);
    return transform();
}

void LootButtonController::DisableButton() {
    if (engine::Button* button = gameObject().GetComponentInChildren<engine::Button>(true))
        button->interactable = false;
}

}  // namespace game
