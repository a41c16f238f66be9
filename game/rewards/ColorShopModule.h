#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/rewards/ShopModule.h"

namespace game {

// The column of brush colours: a vertical scroll list of colour buttons.
class ColorShopModule : public ShopModule {
public:
    ENGINE_COMPONENT(ColorShopModule)

    bool colorFocused = false;

    // Scrolls to the button (once per scene); the first button brings the list to its top.
    void FocusOnButton(ShopButton& button) override;

private:
    engine::Routine FocusAfterStart(engine::Ref<ShopButton> button);
};

}  // namespace game
