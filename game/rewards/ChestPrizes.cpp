/*
 * Turns comma-separated prize lists into what a chest hands out. A stored row index selects the
 * row, and the two Choose functions take either its first list or its after-loop list, depending
 * on which items are still locked. The entries of the chosen list are addressed by position: the
 * BestPrize functions return such a position, and Resolve turns one into coins or a shop item.
 * Lock state is read from the key-value store, so an UnlockItem call changes what later choices
 * and grants see.
 */
#include "game/rewards/ChestPrizes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbTables.h"
#include "game/rewards/ColorButton.h"
#include "game/rewards/ColorShopModule.h"
#include "game/rewards/ShopButton.h"
#include "game/rewards/ShopModule.h"
#include "game/rewards/WeaponButton.h"
#include "services/BrannockSDK/Analytics.h"

namespace game::ChestPrizes {
namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// Only the entry is raised to capitals, so the prefix must be given in capitals to match; the same
// goes for Contains.
bool StartsWith(std::string_view entry, std::string_view prefix) { return Upper(entry).starts_with(prefix); }

bool Contains(std::string_view entry, std::string_view part) {
    return Upper(entry).find(part) != std::string::npos;
}

// The row in use: "ChestIndex", repaired when it is out of range (past the rows: row 0).
int32_t RowInUse(size_t rowCount) {
    const int32_t stored = engine::PlayerPrefs::GetInt(CHEST_INDEX, 0);
    if (stored >= 0 && static_cast<size_t>(stored) < rowCount) return stored;
    if (stored < 0)
        engine::Log::Warning("Stored ChestIndex " + std::to_string(stored) + " is negative; row 0 is used");
    // The repair is saved as well as returned: with 5 rows, a stored 5 becomes 0 in the store. The
    // row count must be above 0 for row 0 to exist, which both callers ensure by returning early
    // on an empty table.
    engine::PlayerPrefs::SetInt(CHEST_INDEX, 0);
    return 0;
}

bool AnyLocked(const std::vector<std::string>& prizes, const LockedTest& locked,
               std::initializer_list<std::string_view> kinds) {
    // One entry has to meet both conditions, being of a wanted kind and still locked; a locked
    // entry of another kind does not count.
    return std::any_of(prizes.begin(), prizes.end(), [&](const std::string& entry) {
        return std::any_of(kinds.begin(), kinds.end(),
                           [&](std::string_view kind) { return Contains(entry, kind); }) &&
               locked(entry);
    });
}

ChosenList Chosen(int32_t row, const std::string& content) { return {row, content, Split(content)}; }

template <class Button>
Button* FindNamed(const std::vector<engine::Ref<Button>>& buttons, std::string_view itemName) {
    for (const auto& button : buttons)
        if (button && button->itemName == itemName) return button.get();
    return nullptr;
}

// The material's colour is used only when the button does not ask for its own paint colour and has
// a brush material to read.
engine::Color PaintOf(const ColorButton& button) {
    if (button.usePaintColor || !button.brushMaterial) return button.paintColor;
    return button.brushMaterial->color();
}

}  // namespace

std::string Trim(std::string_view text) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> entries;
    // A blank list has no entries at all, whereas a blank between commas is kept as an empty one:
    // "a,,b" gives three entries. Dropping it would shift the later prizes to other chests.
    if (Trim(list).empty()) return entries;
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        // For the last entry comma is npos, and the oversized length makes substr run to the end
        // of the list.
        entries.push_back(Trim(list.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return entries;
}

PrizeType Classify(std::string_view entry) {
    const std::string trimmed = Trim(entry);
    if (StartsWith(trimmed, "COL")) return PrizeType::COLOR;
    if (StartsWith(trimmed, "WEA")) return PrizeType::SKIN;
    // Whatever is not a colour or a weapon lands here, even empty or misspelt text; CoinAmount
    // later tells real amounts from the rest.
    return PrizeType::MONEY;
}

int32_t CoinAmount(std::string_view entry) {
    const std::string trimmed = Trim(entry);
    int32_t amount = -1;
    const char* end = trimmed.data() + trimmed.size();
    const auto [last, error] = std::from_chars(trimmed.data(), end, amount);
    // The whole entry must be a number that fits: "250" gives 250 and "0" gives 0, while "250x",
    // "-5", an empty entry or an overflowing one gives -1.
    if (trimmed.empty() || error != std::errc{} || last != end || amount < 0) return -1;
    return amount;
}

// A null shop leaves its list empty, so entries of that kind find no button.
ShopItems ShopItems::Collect(const ShopModule* weapons, const ColorShopModule* colors) {
    ShopItems items;
    if (weapons)
        for (WeaponButton* button : weapons->gameObject().GetComponentsInChildren<WeaponButton>(true))
            items.weapons.emplace_back(button);
    if (colors)
        for (ColorButton* button : colors->gameObject().GetComponentsInChildren<ColorButton>(true))
            items.colors.emplace_back(button);
    return items;
}

WeaponButton* ShopItems::Weapon(std::string_view itemName) const { return FindNamed(weapons, itemName); }

ColorButton* ShopItems::Color(std::string_view itemName) const { return FindNamed(colors, itemName); }

ShopButton* ShopItems::Find(std::string_view entry) const {
    const std::string name = Trim(entry);
    switch (Classify(name)) {
        case PrizeType::SKIN:
            return Weapon(name);
        case PrizeType::COLOR:
            return Color(name);
        case PrizeType::MONEY:
            break;
    }
    return nullptr;
}

// The shop's own reading, so a damaged entry that keeps an item locked there cannot count as owned here.
bool IsItemLocked(std::string_view itemName) { return !ShopButton::IsUnlockedInStore(std::string(itemName)); }

void UnlockItem(const std::string& itemName) {
    engine::PlayerPrefs::SetInt(IS_ITEM_LOCKED + itemName, 0);
    BrannockSDK::Analytics::CustomEvent("ItemUnlocked:" + itemName, 0);
}

LockedTest LockedIn(const ShopItems& items) {
    // The test holds a reference to the items, so they must outlive it. An entry without a shop
    // button counts as not locked, since it could not be handed out.
    return [&items](std::string_view entry) {
        const std::string name = Trim(entry);
        return items.Find(name) != nullptr && IsItemLocked(name);
    };
}

ChosenList ChooseBasicList(const std::vector<Prize>& rows, const LockedTest& locked) {
    if (rows.empty()) return {};
    const int32_t stored = engine::PlayerPrefs::GetInt(CHEST_INDEX, 0);
    // A row within range gives its first list without asking what is locked. Only a wrap past the
    // end, such as 3 stored with 3 rows, goes on to choose between the two lists of row 0.
    if (stored >= 0 && static_cast<size_t>(stored) < rows.size())
        return Chosen(stored, rows[static_cast<size_t>(stored)].prizeContent);
    const int32_t row = RowInUse(rows.size());
    const Prize& first = rows[static_cast<size_t>(row)];
    // Once round the rows, the first list again only while it still holds a weapon to win.
    if (AnyLocked(Split(first.prizeContent), locked, {"WEAP"})) return Chosen(row, first.prizeContent);
    return Chosen(row, first.prizeContentAfterLoop);
}

ChosenList ChooseLargeList(const std::vector<Prize>& rows, const LockedTest& locked) {
    if (rows.empty()) return {};
    const int32_t row = RowInUse(rows.size());
    const Prize& prize = rows[static_cast<size_t>(row)];
    // Unlike the basic room, every row is checked here, and a locked colour is enough to keep the
    // first list.
    if (AnyLocked(Split(prize.prizeContent), locked, {"WEAP", "COL"})) return Chosen(row, prize.prizeContent);
    return Chosen(row, prize.prizeContentAfterLoop);
}

size_t BasicBestPrize(const std::vector<std::string>& prizes, const LockedTest& locked) {
    size_t best = kNoBestPrize;
    int32_t previous = 0;
    for (size_t i = 0; i < prizes.size(); ++i) {
        if (Classify(prizes[i]) != PrizeType::MONEY) {
            // An item beats coins wherever it stands: the first one still locked is returned at
            // once, and owned ones are passed over. An empty test makes the first item win.
            if (!locked || locked(prizes[i])) return i;
            continue;
        }
        const int32_t amount = CoinAmount(prizes[i]);
        if (amount > previous) best = i;
        previous = amount;
    }
    return best;
}

size_t LargeBestPrize(const std::vector<std::string>& prizes, const LockedTest& locked) {
    size_t best = kNoBestPrize;
    // Starting at -1 lets a prize of 0 coins win but not an unreadable entry, which also reads as
    // -1. Ties keep the earlier chest: 50, 200, 200 gives index 1.
    int32_t largest = -1;
    for (size_t i = 0; i < prizes.size(); ++i) {
        if (Classify(prizes[i]) != PrizeType::MONEY) {
            if (!locked || locked(prizes[i])) return i;
            continue;
        }
        const int32_t amount = CoinAmount(prizes[i]);
        if (amount > largest) {
            largest = amount;
            best = i;
        }
    }
    return best;
}

Grant Resolve(const std::vector<std::string>& prizes, size_t index, const ShopItems& items,
              int32_t fallbackCoins) {
    // Shared by each way an entry can fail: no such position, an unreadable amount, no shop
    // button, or an item already owned. Nothing is unlocked or paid here; the result only
    // describes the prize.
    Grant fallback{PrizeType::MONEY, {}, fallbackCoins, nullptr, engine::Color::White()};
    if (index >= prizes.size()) {
        engine::Log::Warning("The prize list has " + std::to_string(prizes.size()) + " entries; chest " +
                             std::to_string(index + 1) + " pays " + std::to_string(fallbackCoins) + " coins");
        return fallback;
    }
    const std::string& entry = prizes[index];
    const PrizeType type = Classify(entry);
    if (type == PrizeType::MONEY) {
        const int32_t amount = CoinAmount(entry);
        if (amount >= 0) return {PrizeType::MONEY, {}, amount, nullptr, engine::Color::White()};
        engine::Log::Error("Prize entry '" + entry +
                           "' is neither an item nor a coin amount; the chest pays " +
                           std::to_string(fallbackCoins) + " coins");
        return fallback;
    }
    ShopButton* button = items.Find(entry);
    if (!button) {
        engine::Log::Error("Prize entry '" + entry + "' names no " +
                           (type == PrizeType::SKIN ? "weapon" : "colour") +
                           " button of the shop; the chest pays " + std::to_string(fallbackCoins) + " coins");
        return fallback;
    }
    // The entry is used as it stands for the lock check and as the granted name, while Find trims
    // its own copy, so the list should hold trimmed entries as Split makes them.
    if (!IsItemLocked(entry)) {
        engine::Log::Info("Prize " + entry + " is already owned; the chest pays " +
                          std::to_string(fallbackCoins) + " coins");
        return fallback;
    }
    Grant grant{type, entry, 0, button->GetIcon(), engine::Color::White()};
    // The cast holds because Find classifies the same entry and takes a colour only from the list
    // of colour buttons.
    if (type == PrizeType::COLOR) grant.color = PaintOf(*static_cast<ColorButton*>(button));
    return grant;
}

}  // namespace game::ChestPrizes
