#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace game {

class ShopButton;

// A palette that can bring one of its buttons into view.
class IFocusableShop {
public:
    virtual ~IFocusableShop() = default;
    virtual void FocusOnButton(ShopButton& button) = 0;
};

// The row of ready-made weapons: a horizontal scroll list of weapon buttons.
class ShopModule : public engine::Behaviour, public IFocusableShop {
public:
    ENGINE_COMPONENT(ShopModule)

    engine::SpritePtr lockedSprite;
    engine::SpritePtr unlockedSprite;
    engine::SpritePtr videoSprite;

    // Scrolls to the button (once per scene): to (index / count) × 2 of the list's width.
    void FocusOnButton(ShopButton& button) override;
    // Picks the first weapon the player owns, as a tap on its button would.
    void SelectFirstUnlocked();

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    // Run-time state.
    bool buttonFocused = false;
};

}  // namespace game
