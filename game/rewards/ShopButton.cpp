#include "game/rewards/ShopButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/rewards/ShopModule.h"

namespace game {

void ShopButton::Start() {
    if (auto* button = GetComponent<engine::Button>())
        click_ = button->onClick.AddListener([this] { TryUseOrBuy(); });
    selfShop = gameObject().GetComponentInParent<ShopModule>();
}

void ShopButton::TryUseOrBuy() { SelectItem(); }

engine::SpritePtr ShopButton::GetIcon() const {
    for (engine::Transform* child : transform().children())
        if (auto* image = child->gameObject().GetComponentInChildren<engine::Image>(true))
            return image->sprite;
    return nullptr;
}

engine::SpritePtr ShopButton::GetSelfIcon() const {
    const auto* image = GetComponent<engine::Image>();
    return image ? image->sprite : nullptr;
}

}  // namespace game
