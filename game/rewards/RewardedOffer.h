#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class MaxAdsManager;
class ShopModule;
class WeaponButton;

// What the weapon offers outside the shop (the unlock progress, the boss loot) share.
namespace rewarded_offer {

// The process's ad policy, or null.
MaxAdsManager* Ads();
// The weapon button named `itemName` in the weapon row `shop`, inactive ones included; null (and an error
// line naming `what`) when the row has none.
WeaponButton* FindWeaponButton(const ShopModule* shop, const std::string& itemName, const std::string& what);
// Every clickable control under `root` stops (or starts) accepting taps.
void SetClickable(engine::GameObject& root, bool clickable);

}  // namespace rewarded_offer
}  // namespace game
