#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "content/templates/WeaponModels.h"
#include "engine/core/Math.h"
#include "game/rewards/UnlockType.h"

namespace game {

// How a shop item is offered on the draw screen. Its `itemName` is the one name of the item everywhere:
// level files, prize lists, the unlock sequence and boss loot.
struct ShopItem {
    const char* itemName;
    Unlock_Type unlockMethod;
    int32_t price = 0;  // coins
    int32_t videosToUnlock = 0;
    const char* unlockReasonText = "";  // caption of a locked meta item
};

struct ShopWeapon : ShopItem {
    const char* icon;   // sprite of the item picture
    WeaponModel model;  // its ready-made weapon
};

struct ShopColor : ShopItem {
    engine::Color color;
};

// The weapon row and the colour column, in their order on screen.
const std::vector<ShopWeapon>& ShopWeapons();
const std::vector<ShopColor>& ShopColors();

bool IsShopWeapon(std::string_view itemName);
bool IsShopColor(std::string_view itemName);

}  // namespace game
