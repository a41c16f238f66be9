#pragma once
#include "game/rewards/ShopModule.h"

namespace game {

// The column of brush colours: a vertical scroll list of colour buttons.
class ColorShopModule : public ShopModule {
public:
    ENGINE_COMPONENT(ColorShopModule)

    bool colorFocused = false;

    // Scrolls to the button (once per scene); the first button brings the list to its top.
    void FocusOnButton(ShopButton& button) override;
};

}  // namespace game
