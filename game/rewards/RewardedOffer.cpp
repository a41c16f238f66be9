/*
 * Finds the ad manager and a weapon row's button by item name, and switches the buttons under an
 * object on or off. Both lookups answer null instead of failing, so a caller has to test the
 * result before using it.
 */
#include "game/rewards/RewardedOffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/rewards/ShopModule.h"
#include "game/rewards/WeaponButton.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game::rewarded_offer {

MaxAdsManager* Ads() {
    ServicesManager* services = ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

WeaponButton* FindWeaponButton(const ShopModule* shop, const std::string& itemName, const std::string& what) {
    // A null shop skips the search and ends in the same error line as an unknown name.
    if (shop)
        for (WeaponButton* button : shop->gameObject().GetComponentsInChildren<WeaponButton>(true))
            if (button->itemName == itemName) return button;
    engine::Log::Error(what + " names '" + itemName + "', which no weapon button has");
    return nullptr;
}

void SetClickable(engine::GameObject& root, bool clickable) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true))
        button->interactable = clickable;
}

}  // namespace game::rewarded_offer
