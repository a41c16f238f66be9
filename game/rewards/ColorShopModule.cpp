/*
 * Scrolls the colour column to a requested button once, a frame after the request, by turning the
 * button's place among the listed colours into a scroll position that falls from 1 at the top
 * towards 0.
 */
#include "game/rewards/ColorShopModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ScrollRect.h"
#include "game/rewards/ColorButton.h"

namespace game {

void ColorShopModule::FocusOnButton(ShopButton& button) {
    if (colorFocused) return;
    colorFocused = true;
    StartCoroutine(FocusAfterStart(&button));
}

engine::Routine ColorShopModule::FocusAfterStart(engine::Ref<ShopButton> target) {
    // The place counts the colours shown, and the buttons after this one hide theirs as they start.
    co_await engine::NextFrame();
    auto* scroll = GetComponent<engine::ScrollRect>();
    if (!scroll || !target) co_return;
    const std::vector<ColorButton*> buttons = gameObject().GetComponentsInChildren<ColorButton>();
    const auto found = std::find(buttons.begin(), buttons.end(), target.get());
    const float count = static_cast<float>(buttons.size());
    // Of four buttons the first gives 4 / 4 = 1 and the third (4 - 2) / 4 = 0.5; a button not in
    // the list gives 0.
    const float position = found == buttons.end() || count == 0
                               ? 0.0f
                               : (count - static_cast<float>(found - buttons.begin())) / count;
    engine::TweenVerticalNormalizedPos(*scroll, position, 0.3f);
}

}  // namespace game
