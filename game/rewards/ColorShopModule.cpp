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
    auto* scroll = GetComponent<engine::ScrollRect>();
    if (!scroll) return;
    const std::vector<ColorButton*> buttons = gameObject().GetComponentsInChildren<ColorButton>();
    const auto found = std::find(buttons.begin(), buttons.end(), &button);
    const float count = static_cast<float>(buttons.size());
    const float target = found == buttons.end() || count == 0
                             ? 0.0f
                             : (count - static_cast<float>(found - buttons.begin())) / count;
    engine::TweenVerticalNormalizedPos(*scroll, target, 0.3f);
}

}  // namespace game
