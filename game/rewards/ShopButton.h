#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace game {

class ShopModule;

// An entry of a draw-screen palette: a ready-made weapon or a brush colour, named by `itemName` (the
// item's identity for prizes and unlocks). A tap selects the item.
class ShopButton : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ShopButton)

    std::string itemName;
    engine::Ref<ShopModule> selfShop;  // the list the button belongs to

    void Start() override;

    // The button's click handler.
    void TryUseOrBuy();
    // The item's picture: the sprite of the button's first child image.
    engine::SpritePtr GetIcon() const;
    // The sprite of the button's own image.
    engine::SpritePtr GetSelfIcon() const;

    virtual void SetupByType() {}
    virtual void SetLockImage() {}
    virtual void SelectItem() {}

private:
    engine::Connection click_;  // to the button's click while this button lives
};

}  // namespace game
