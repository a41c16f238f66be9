#include "content/ui/ShopItems.h"

#include <algorithm>

namespace game {
namespace {

using enum Unlock_Type;

// The free weapon first, then the ones for videos, then the ones that only other features hand out: each
// meta weapon by exactly the one feature its caption names (the chest lists, a boss's loot, the unlock
// progress). A weapon's row names its model too: a new weapon is one row here.
const std::vector<ShopWeapon> WEAPONS = {
    {{"Weapon_Shuriken", MONEY}, "Shuriken", ShurikenModel},
    {{"Weapon_Bomb", VIDEO, 0, 2}, "Bomb", BombModel},
    {{"Weapon_Blaster", VIDEO, 0, 3}, "Blaster", BlasterModel},
    {{"Weapon_Sword", CHEST, 0, 0, "CHEST"}, "Sword", SwordModel},
    {{"Weapon_Axe", BOSS, 0, 0, "BOSS"}, "Axe", AxeModel},
    {{"Weapon_Hammer", CHEST, 0, 0, "CHEST"}, "Hammer", HammerModel},
    {{"Weapon_Bow", PROGRESSION, 0, 0, "WIN IT"}, "Bow", BowModel},
    {{"Weapon_Spear", CHEST, 0, 0, "CHEST"}, "Spear", SpearModel},
    {{"Weapon_Pistol", PROGRESSION, 0, 0, "WIN IT"}, "Pistol", PistolModel},
    {{"Weapon_Trident", CHEST, 0, 0, "CHEST"}, "Trident", TridentModel},
    {{"Weapon_Laser", PROGRESSION, 0, 0, "WIN IT"}, "Laser", LaserModel},
    {{"Weapon_Bazooka", CHEST, 0, 0, "CHEST"}, "Bazooka", BazookaModel},
};

// Chest colours stay out of the column until won; video colours show while a video can be had.
const std::vector<ShopColor> COLORS = {
    {{"Color_Black", MONEY}, {0.12f, 0.12f, 0.14f, 1}},
    {{"Color_Red", MONEY}, {0.92f, 0.22f, 0.2f, 1}},
    {{"Color_Blue", MONEY}, {0.2f, 0.45f, 0.95f, 1}},
    {{"Color_Green", MONEY, 100}, {0.13f, 0.66f, 0.33f, 1}},
    {{"Color_Yellow", MONEY, 150}, {1.0f, 0.84f, 0.15f, 1}},
    {{"Color_Lime", VIDEO, 0, 2}, {0.56f, 0.85f, 0.2f, 1}},
    {{"Color_Brown", MONEY, 250}, {0.55f, 0.35f, 0.2f, 1}},
    {{"Color_Grey", MONEY, 400}, {0.6f, 0.62f, 0.66f, 1}},
    {{"Color_Orange", CHEST}, {1.0f, 0.55f, 0.1f, 1}},
    {{"Color_Cyan", CHEST}, {0.1f, 0.78f, 0.85f, 1}},
    {{"Color_Purple", CHEST}, {0.58f, 0.3f, 0.9f, 1}},
    {{"Color_Pink", CHEST}, {1.0f, 0.45f, 0.7f, 1}},
    {{"Color_Gold", CHEST}, {0.95f, 0.72f, 0.15f, 1}},
    {{"Color_Navy", CHEST}, {0.12f, 0.2f, 0.5f, 1}},
};

template <class Item>
bool Contains(const std::vector<Item>& items, std::string_view itemName) {
    return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.itemName == itemName; });
}

}  // namespace

const std::vector<ShopWeapon>& ShopWeapons() { return WEAPONS; }
const std::vector<ShopColor>& ShopColors() { return COLORS; }
bool IsShopWeapon(std::string_view itemName) { return Contains(WEAPONS, itemName); }
bool IsShopColor(std::string_view itemName) { return Contains(COLORS, itemName); }

}  // namespace game
