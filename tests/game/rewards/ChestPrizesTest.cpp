/*
 * Checks the rules that turn a prize row's text into what a chest gives, without opening a room. A
 * list is split into entries, the stored chest index and the lock state of the items decide which
 * row and which of its two lists apply, and the chosen entry is resolved to an item or to coins.
 * The index and the locks live in PlayerPrefs, and choosing a list can write the index back, so
 * the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbTables.h"
#include "game/rewards/ChestPrizes.h"
#include "game/rewards/ColorButton.h"
#include "game/rewards/WeaponButton.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::PlayerPrefs;
namespace CP = ChestPrizes;

// A shop of two weapons and two colours, all locked.
class ChestPrizesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        // Nothing is stored for these names, so they count as locked until a test calls
        // UnlockItem.
        for (const char* name : {"Weapon_Axe", "Weapon_Bomb"}) {
            auto* button = engine::GameObject::Create(name)->AddComponent<WeaponButton>();
            button->itemName = name;
            items.weapons.emplace_back(button);
        }
        for (const char* name : {"Color_Pink", "Color_Teal"}) {
            auto* button = engine::GameObject::Create(name)->AddComponent<ColorButton>();
            button->itemName = name;
            button->usePaintColor = true;
            // The last test expects a grant of Color_Pink to carry exactly this colour.
            button->paintColor = {1, 0.4f, 0.7f, 1};
            items.colors.emplace_back(button);
        }
    }
    static Prize Row(std::string content, std::string afterLoop) {
        Prize row;
        row.prizeContent = std::move(content);
        row.prizeContentAfterLoop = std::move(afterLoop);
        return row;
    }
    static int ChestIndex() { return PlayerPrefs::GetInt(CP::CHEST_INDEX, -1); }

    // Declared before items so that it is destroyed after them, and the world outlives what refers
    // to its buttons.
    TestWorld test;
    CP::ShopItems items;
};

TEST_F(ChestPrizesTest, EntriesAreTrimmedAndClassifiedByTheirStart) {
    EXPECT_EQ(CP::Split(" 50 ,Weapon_Axe,  color_pink ,7"),
              (std::vector<std::string>{"50", "Weapon_Axe", "color_pink", "7"}));
    // Blanks alone give an empty list, not a list with one empty entry.
    EXPECT_TRUE(CP::Split("  ").empty());
    EXPECT_EQ(CP::Classify("weapon_axe"), PrizeType::SKIN);
    EXPECT_EQ(CP::Classify(" COLOR_X"), PrizeType::COLOR);
    EXPECT_EQ(CP::Classify("Weapon_Axe"), PrizeType::SKIN);
    EXPECT_EQ(CP::Classify("120"), PrizeType::MONEY);
    // -1 marks text that is no whole, non-negative amount; the eleven-digit number does not fit a
    // 32-bit int and is refused instead of wrapping.
    for (const char* bad : {"", "-5", "12x", "99999999999", "1.5"}) EXPECT_EQ(CP::CoinAmount(bad), -1) << bad;
    EXPECT_EQ(CP::CoinAmount(" 250 "), 250);
}

TEST_F(ChestPrizesTest, TheBestPrizeOfEachRoom) {
    struct Case {
        std::vector<std::string> prizes;
        size_t basic;
        size_t large;
    };
    // In 100, 20, 50 the basic room ends on index 2 because 50 is a rise over 20, while the large
    // room stays on 100 at index 0. An item beats coins even when 500 follows it, the first of two
    // items wins, and an equal amount does not replace an earlier one, so 40, 40 gives 0.
    const std::vector<Case> cases = {
        {{"50", "100", "20"}, 1, 1},
        {{"100", "20", "50"}, 2, 0},  // the basic room keeps the last rise; the large room the largest
        {{"30", "Weapon_Axe", "500"}, 1, 1},
        {{"500", "Color_Pink", "Weapon_Axe"}, 1, 1},
        {{"40", "40"}, 0, 0},
        {{}, CP::kNoBestPrize, CP::kNoBestPrize},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CP::BasicBestPrize(c.prizes), c.basic) << ::testing::PrintToString(c.prizes);
        EXPECT_EQ(CP::LargeBestPrize(c.prizes), c.large) << ::testing::PrintToString(c.prizes);
    }
    // An item the player owns is no prize to win: its chest pays coins.
    const CP::LockedTest axeOwned = [](std::string_view entry) { return entry != "Weapon_Axe"; };
    // With the axe passed over, 30 and 500 compete and index 2 wins; in the second list the colour
    // behind the axe takes its place. A list holding nothing but owned items has no best prize,
    // just like an empty one.
    const std::vector<Case> owned = {
        {{"30", "Weapon_Axe", "500"}, 2, 2},
        {{"500", "Weapon_Axe", "Color_Pink"}, 2, 2},
        {{"Weapon_Axe"}, CP::kNoBestPrize, CP::kNoBestPrize},
    };
    for (const Case& c : owned) {
        EXPECT_EQ(CP::BasicBestPrize(c.prizes, axeOwned), c.basic) << ::testing::PrintToString(c.prizes);
        EXPECT_EQ(CP::LargeBestPrize(c.prizes, axeOwned), c.large) << ::testing::PrintToString(c.prizes);
    }
}

TEST_F(ChestPrizesTest, TheLargeRoomWrapsPastTheRowsAndLeavesAListWhoseItemsAreAllWon) {
    const std::vector<Prize> rows = {Row("Weapon_Axe, 1, 2", "5, 5, 5"), Row("Color_Teal, 3", "6, 6")};
    // Made once but used again after the unlock below, so it has to look up the lock state when
    // asked, not when it is made.
    const auto locked = CP::LockedIn(items);
    PlayerPrefs::SetInt(CP::CHEST_INDEX, 1);
    EXPECT_EQ(CP::ChooseLargeList(rows, locked).prizes, (std::vector<std::string>{"Color_Teal", "3"}));
    // Index 2 over two rows is past the end, so it goes back to 0 and the 0 is stored.
    PlayerPrefs::SetInt(CP::CHEST_INDEX, 2);  // as many as the rows
    CP::ChosenList chosen = CP::ChooseLargeList(rows, locked);
    EXPECT_EQ(chosen.chestIndex, 0);
    EXPECT_EQ(ChestIndex(), 0);
    EXPECT_EQ(chosen.prizes.front(), "Weapon_Axe");
    CP::UnlockItem("Weapon_Axe");  // won in the shop
    // The row is still 0, but its first list holds no locked item any more, so the after-loop list
    // is used.
    EXPECT_EQ(CP::ChooseLargeList(rows, locked).prizes, (std::vector<std::string>{"5", "5", "5"}));
    PlayerPrefs::SetInt(CP::CHEST_INDEX, -3);
    EXPECT_EQ(CP::ChooseLargeList(rows, locked).chestIndex, 0);
    EXPECT_EQ(engine::Log::Count("ChestIndex -3 is negative"), 1u);
}

TEST_F(ChestPrizesTest, TheBasicRoomUsesItsAfterLoopListOnlyOnceRoundTheRows) {
    const std::vector<Prize> rows = {Row("Weapon_Axe, 1", "5, 5"), Row("Color_Teal, 3", "6, 6")};
    const auto locked = CP::LockedIn(items);
    CP::UnlockItem("Weapon_Axe");
    PlayerPrefs::SetInt(CP::CHEST_INDEX, 0);
    EXPECT_EQ(CP::ChooseBasicList(rows, locked).prizes.front(), "Weapon_Axe") << "still the first round";
    // Index 7 over two rows restarts at 0. It is not taken modulo 2, which would give row 1 and a
    // first entry of 6.
    PlayerPrefs::SetInt(CP::CHEST_INDEX, 7);
    EXPECT_EQ(CP::ChooseBasicList(rows, locked).prizes.front(), "5");
    EXPECT_EQ(ChestIndex(), 0);
    // Its still-locked test looks at weapons only: a locked colour does not hold the first list.
    const std::vector<Prize> colourRow = {Row("Color_Teal, 1", "8")};
    // Index 1 is past the single row, so this call counts as coming round and the after-loop list
    // can apply.
    PlayerPrefs::SetInt(CP::CHEST_INDEX, 1);
    EXPECT_EQ(CP::ChooseBasicList(colourRow, locked).prizes.front(), "8");
}

TEST_F(ChestPrizesTest, AnItemNamingNoButtonDoesNotPinTheRowToItsFirstList) {
    // The entry reads as a weapon, but no button could ever unlock it. If it counted as locked,
    // the row would stay on its first list for good.
    const std::vector<Prize> rows = {Row("WEAPON_LASER, 1", "5, 5")};
    PlayerPrefs::SetInt(CP::CHEST_INDEX, 0);
    EXPECT_EQ(CP::ChooseLargeList(rows, CP::LockedIn(items)).prizes.front(), "5");
}

TEST_F(ChestPrizesTest, WhatAChestGrantsAndWhatItPaysInstead) {
    const std::vector<std::string> prizes = {"Weapon_Axe", "Color_Pink", "WEAPON_LASER",
                                             "75",         "12x",        "Weapon_Bomb"};
    CP::UnlockItem("Weapon_Bomb");  // already bought
    struct Case {
        size_t index;
        PrizeType type;
        std::string item;
        int coins;
        std::string logged;
    };
    // Coins of 40 are the fallback passed to Resolve, paid for an unknown item, an unreadable
    // entry, an owned item and an index past the end. Index 6 is logged as chest 7 because the
    // message counts from one.
    const std::vector<Case> cases = {
        {0, PrizeType::SKIN, "Weapon_Axe", 0, ""},
        {1, PrizeType::COLOR, "Color_Pink", 0, ""},
        {2, PrizeType::MONEY, "", 40, "Prize entry 'WEAPON_LASER' names no weapon button of the shop"},
        {3, PrizeType::MONEY, "", 75, ""},
        {4, PrizeType::MONEY, "", 40, "Prize entry '12x' is neither an item nor a coin amount"},
        {5, PrizeType::MONEY, "", 40, "Prize Weapon_Bomb is already owned"},
        {6, PrizeType::MONEY, "", 40, "The prize list has 6 entries; chest 7 pays 40 coins"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that a count of one belongs to this entry alone.
        engine::Log::Clear();
        const CP::Grant grant = CP::Resolve(prizes, c.index, items, 40);
        EXPECT_EQ(grant.type, c.type) << c.index;
        EXPECT_EQ(grant.itemName, c.item) << c.index;
        EXPECT_EQ(grant.coins, c.coins) << c.index;
        if (!c.logged.empty()) EXPECT_EQ(engine::Log::Count(c.logged), 1u) << c.index;
    }
    EXPECT_EQ(CP::Resolve(prizes, 1, items, 40).color, (engine::Color{1, 0.4f, 0.7f, 1}));
}

}  // namespace
}  // namespace game
