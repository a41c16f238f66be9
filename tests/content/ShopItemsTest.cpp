/*
 * Checks that item names in the shipped data agree with the shop's own tables. The first test
 * reads prizes and progression unlocks through a DbManager, splits the comma-separated prize lists
 * and picks a lookup for each entry by its three-letter prefix. The second test looks at the
 * weapon and colour tables themselves: their names, prefixes and prices.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "content/ui/ShopItems.h"
#include "framework/DbManager.h"
#include "support/DatabaseFixture.h"

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    // std::toupper is undefined for negative values other than EOF, so a char that may be signed
    // goes through unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Each entry names a shop weapon ("WEA..."), a shop colour ("COL...") or a whole number of coins above 0.
void ExpectPrizeEntries(const std::string& list) {
    std::string_view rest = list;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // Without a comma, substr gets npos and takes the whole remainder, and the next line then
        // empties rest to end the loop. "WEA_x, 50" gives "WEA_x" and, once trimmed, "50".
        const std::string_view entry = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        const std::string prefix = Upper(entry.substr(0, 3));
        if (prefix == "COL") {
            EXPECT_TRUE(game::IsShopColor(entry)) << entry << " in " << list;
        } else if (prefix == "WEA") {
            EXPECT_TRUE(game::IsShopWeapon(entry)) << entry << " in " << list;
        } else {
            int coins = 0;
            // The whole entry must parse: "50x" stops before the end and fails, and an empty entry
            // between two commas fails with an error code.
            const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), coins);
            EXPECT_TRUE(error == std::errc{} && end == entry.data() + entry.size() && coins > 0)
                << "'" << entry << "' in " << list;
        }
    }
}

}  // namespace

// The shipped database names items as the shop buttons do: every prize and every weapon of the unlock
// sequence is an item of the draw screen.
TEST(ShopItems, ThePrizeListsAndTheUnlockSequenceNameOnlyShopItems) {
    testsupport::DatabaseWorld env;
    game::DbManager* db = testsupport::MakeDbManager();
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(db->prizes().empty());
    for (const game::Prize& prize : db->prizes()) {
        ExpectPrizeEntries(prize.prizeContent);
        ExpectPrizeEntries(prize.prizeContentAfterLoop);
    }
    ASSERT_FALSE(db->progressionUnlocks().empty());
    for (const game::ProgressionUnlock& unlock : db->progressionUnlocks())
        EXPECT_TRUE(game::IsShopWeapon(unlock.itemName)) << unlock.itemName;
}

TEST(ShopItems, NamesAreUniqueAndBlackIsFree) {
    // One set serves both loops, so a colour may not reuse a weapon's name either.
    std::set<std::string> names;
    for (const game::ShopWeapon& weapon : game::ShopWeapons()) {
        EXPECT_TRUE(names.insert(weapon.itemName).second) << weapon.itemName;
        EXPECT_EQ(Upper(std::string_view(weapon.itemName).substr(0, 3)), "WEA") << weapon.itemName;
        EXPECT_FALSE(weapon.unlockMethod == game::Unlock_Type::MONEY && weapon.price > 0)
            << weapon.itemName << ": weapons are never bought with coins";
    }
    for (const game::ShopColor& color : game::ShopColors()) {
        EXPECT_TRUE(names.insert(color.itemName).second) << color.itemName;
        EXPECT_EQ(Upper(std::string_view(color.itemName).substr(0, 3)), "COL") << color.itemName;
    }
    ASSERT_FALSE(game::ShopColors().empty());
    EXPECT_STREQ(game::ShopColors().front().itemName, "Color_Black");
    EXPECT_EQ(game::ShopColors().front().price, 0);
}
