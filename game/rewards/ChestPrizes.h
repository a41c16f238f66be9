#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/rewards/PrizeType.h"

namespace game {

class ColorButton;
class ColorShopModule;
class Prize;
class ShopButton;
class ShopModule;
class WeaponButton;

// What both chest rooms share: the prize lists of the game database, how a list is chosen, which entry is
// shown as the best prize, and what a chest's entry grants. Entries are weapon or colour item names (the
// shop buttons' `itemName`) or coin amounts.
namespace ChestPrizes {

// Key-value store entries.
inline constexpr const char* CHEST_INDEX = "ChestIndex";
inline constexpr const char* IS_ITEM_LOCKED = "IsItemLocked";

std::string Trim(std::string_view text);
// The list split at commas, each entry trimmed.
std::vector<std::string> Split(std::string_view list);
// "COL..." (any case) a colour, else "WEA..." a weapon, else coins.
PrizeType Classify(std::string_view entry);
// A coin entry's amount: a plain decimal in [0, INT32_MAX]; -1 for anything else.
int32_t CoinAmount(std::string_view entry);

// The weapon and colour buttons of the draw screen, searched including hidden ones.
struct ShopItems {
    std::vector<engine::Ref<WeaponButton>> weapons;
    std::vector<engine::Ref<ColorButton>> colors;

    // The buttons of the weapon row and of the colour column; a shop not given has none.
    static ShopItems Collect(const ShopModule* weapons, const ColorShopModule* colors);
    WeaponButton* Weapon(std::string_view itemName) const;
    ColorButton* Color(std::string_view itemName) const;
    // The button an entry names, of the entry's kind; null when there is none.
    ShopButton* Find(std::string_view entry) const;
};

// "IsItemLocked" + name, 1 (locked) unless stored otherwise.
bool IsItemLocked(std::string_view itemName);
// Unlocks a weapon or colour: "IsItemLocked" + name = 0 and the custom event "ItemUnlocked:" + name.
void UnlockItem(const std::string& itemName);

// An item entry still worth winning: it names a shop button that is still locked. An entry naming no
// button is not, so a misspelt name cannot pin a room to its first list for ever.
using LockedTest = std::function<bool(std::string_view entry)>;
LockedTest LockedIn(const ShopItems& items);

// The prize row a room uses and its entries. `chestIndex` is the row, with "ChestIndex" repaired.
struct ChosenList {
    int32_t chestIndex = 0;
    std::string content;  // the row's list as stored
    std::vector<std::string> prizes;
};
// The basic room: row "ChestIndex"; past the rows, row 0, and its after-loop list once its first list
// names no locked weapon.
ChosenList ChooseBasicList(const std::vector<Prize>& rows, const LockedTest& locked);
// The large room: "ChestIndex" past the rows wraps to 0; the row's first list while it names a locked
// weapon or colour, else its after-loop list.
ChosenList ChooseLargeList(const std::vector<Prize>& rows, const LockedTest& locked);

inline constexpr size_t kNoBestPrize = static_cast<size_t>(-1);
// The entry a room shows as its best prize: the first weapon or colour; with none, for the basic room the
// last coin entry larger than the entry before it, for the large room the first largest amount. With
// `locked`, an item the player already owns is passed over: its chest pays the fallback coins, and a room
// that shows it as the prize to win would promise what it cannot give.
size_t BasicBestPrize(const std::vector<std::string>& prizes, const LockedTest& locked = {});
size_t LargeBestPrize(const std::vector<std::string>& prizes, const LockedTest& locked = {});

// What one opened chest grants.
struct Grant {
    PrizeType type = PrizeType::MONEY;
    std::string itemName;                          // a weapon or colour
    int32_t coins = 0;                             // coins
    engine::SpritePtr icon;                        // the weapon's picture
    engine::Color color = engine::Color::White();  // the colour's paint
};
// The grant of `entry`. An item that no shop button has, an item the player already owns, a malformed
// amount and an entry past the list's end all pay `fallbackCoins` instead, with a console line, so every
// chest gives something and nothing is granted twice.
Grant Resolve(const std::vector<std::string>& prizes, size_t index, const ShopItems& items,
              int32_t fallbackCoins);

}  // namespace ChestPrizes
}  // namespace game
