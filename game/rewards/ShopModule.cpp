/*
 * Scrolls the weapon row to a given button and picks the first unlocked weapon, both by walking
 * the weapon buttons below this object.
 */
#include "game/rewards/ShopModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ScrollRect.h"
#include "game/rewards/WeaponButton.h"

namespace game {

void ShopModule::FocusOnButton(ShopButton& button) {
    // When several buttons ask during one start, the first one wins and the rest are ignored.
    if (buttonFocused) return;
    buttonFocused = true;
    auto* scroll = GetComponent<engine::ScrollRect>();
    if (!scroll) return;
    const std::vector<WeaponButton*> buttons = gameObject().GetComponentsInChildren<WeaponButton>(true);
    const auto found = std::find(buttons.begin(), buttons.end(), &button);
    // The third of 10 buttons has index 2, giving 2 / 10 × 2 = 0.4. A button outside the row
    // counts as index 0.
    const float index = found == buttons.end() ? 0.0f : static_cast<float>(found - buttons.begin());
    const float count = static_cast<float>(std::max<size_t>(1, buttons.size()));
    engine::TweenHorizontalNormalizedPos(*scroll, index / count * 2.0f, 0.3f);
}

void ShopModule::SelectFirstUnlocked() {
    for (WeaponButton* button : gameObject().GetComponentsInChildren<WeaponButton>())
        if (!button->isLocked) {
            button->SelectItem();
            return;
        }
}

}  // namespace game
