/*
 * Taps colour buttons in the shop and follows each kind of item, whether free, bought with coins,
 * earned by videos or won from a chest, from its stored lock value to the colour being drawn with.
 * A test stores coins or lock values first and then opens the draw screen, where the buttons take
 * up that state. Opening the screen again stands for a later scene, so what still holds there must
 * have come from PlayerPrefs. Button pointers belong to one opening and are looked up again after
 * the next.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/rewards/ColorShopModule.h"

using engine::PlayerPrefs;
using game::ShopButton;

namespace {

// Builds the per-item store key, prefix first: the lock prefix and "Color_Green" give
// "IsItemLockedColor_Green".
std::string Key(const char* prefix, const std::string& item) { return prefix + item; }

}  // namespace

// Green costs 100 coins.
TEST_F(ShopTest, ACoinColourFlashesWithoutEnoughCoinsAndPaysItsExactPriceOnce) {
    // One coin short of the price, so the single coin added later makes it exactly affordable and
    // a balance of 0 proves the exact charge.
    SetCoins(99);
    OpenDrawScreen();
    game::ColorButton* green = Color("Color_Green");
    ASSERT_TRUE(green);
    ASSERT_TRUE(green->isLocked);
    ASSERT_EQ(green->priceText->text, "100");
    ASSERT_TRUE(green->priceText->gameObject().activeInHierarchy());
    EXPECT_TRUE(green->lockImage->activeSelf());
    // A copy taken before the flash, to compare with both the reddened text and the restored one.
    const engine::Color priceColor = green->priceText->color;

    TapButton(*green);
    EXPECT_TRUE(green->FlashingLackOfMoney()) << "the not-enough-coins flash";
    // A few frames in, the flash is far enough along to measure: less green in the colour and a
    // taller text.
    Frames(4);
    EXPECT_LT(green->priceText->color.g, priceColor.g) << "reddening";
    EXPECT_GT(green->priceText->transform().localScale().y, 1.1f);
    TapButton(*green);  // while it runs: ignored
    // Long enough for the flash to end. Colour and scale must both return, or later flashes would
    // start from a wrong look.
    test.Advance(0.7f);
    EXPECT_FALSE(green->FlashingLackOfMoney());
    EXPECT_NEAR(green->priceText->transform().localScale().y, 1.0f, 1e-3f);
    EXPECT_EQ(green->priceText->color.g, priceColor.g);
    EXPECT_TRUE(green->isLocked);
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(Events("ItemUnlocked:Color_Green"), 0);

    game::CurrencyManager::get()->AddCoins(1);
    TapButton(*green);
    EXPECT_FALSE(green->isLocked);
    EXPECT_EQ(Coins(), 0) << "exactly the price";
    EXPECT_EQ(Locked("Color_Green"), 0);
    // Buying sets this mark along with the unlock; it goes with the missing badge when the screen
    // is opened again below.
    EXPECT_EQ(PlayerPrefs::GetInt(Key(ShopButton::BLOCK_NOTIFICATION, "Color_Green")), 1);
    EXPECT_FALSE(green->lockImage->activeSelf());
    EXPECT_FALSE(green->priceText->gameObject().activeSelf());
    EXPECT_EQ(draw().SelectedColor(), green->paintColor) << "the bought colour is in use at once";
    EXPECT_EQ(Events("ItemUnlocked:Color_Green"), 1);

    // Enough for five more purchases, so an unchanged balance shows that the tap did not charge,
    // not that it could not.
    game::CurrencyManager::get()->AddCoins(500);
    TapButton(*green);  // a second tap only selects
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Events("ItemUnlocked:Color_Green"), 1);

    OpenDrawScreen(2);  // bought here: unlocked, and no badge
    green = Color("Color_Green");
    EXPECT_FALSE(green->isLocked);
    EXPECT_FALSE(green->notification);
}

TEST_F(ShopTest, FreeColoursAndBlackAreUnlockedWhateverIsStored) {
    // Both are stored as locked, against their rule. Black's stored value must also be corrected
    // to 0, while for red only the button is checked.
    PlayerPrefs::SetInt(Key(ShopButton::IS_ITEM_LOCKED, "Color_Black"), 1);
    PlayerPrefs::SetInt(Key(ShopButton::IS_ITEM_LOCKED, "Color_Red"), 1);
    OpenDrawScreen();
    EXPECT_FALSE(Color("Color_Black")->isLocked);
    EXPECT_EQ(Locked("Color_Black"), 0);
    EXPECT_FALSE(Color("Color_Black")->notification) << "black never gets a badge";
    EXPECT_FALSE(Color("Color_Red")->isLocked) << "a coin item priced 0 is free";
    TapButton(*Color("Color_Red"));
    EXPECT_EQ(draw().SelectedColor(), Color("Color_Red")->paintColor);
}

// A hand edit or damage: an item is unlocked by a stored 0 alone, and anything but 0 or 1 is said once.
TEST_F(ShopTest, ALockValueOtherThanZeroOrOneKeepsTheItemLockedAndIsSaidOnce) {
    PlayerPrefs::SetInt(Key(ShopButton::IS_ITEM_LOCKED, "Color_Green"), 7);
    OpenDrawScreen();
    EXPECT_TRUE(Color("Color_Green")->isLocked);
    // The message quotes the whole key and the bad value; a count of 1 catches a second report
    // during the same opening.
    EXPECT_EQ(engine::Log::Count("\"IsItemLockedColor_Green\" = 7 is neither 0 (unlocked) nor 1 (locked)"), 1u);
    // The 7 has been replaced by 1 in the store, which is why the second opening has nothing left
    // to report.
    EXPECT_EQ(Locked("Color_Green"), 1);
    // Cleared so that the check below sees only what the second opening logs.
    engine::Log::Clear();
    OpenDrawScreen(2);
    EXPECT_TRUE(Color("Color_Green")->isLocked);
    EXPECT_FALSE(engine::Log::Contains("is neither 0"));
}

// Lime takes two videos.
TEST_F(ShopTest, AVideoColourCountsDownItsVideosAcrossAFailureAndARestart) {
    // The count goes x2, then x1 after a full video, still x1 after a skipped one and after a new
    // scene, and the next full video unlocks the colour.
    OpenDrawScreen();
    game::ColorButton* lime = Color("Color_Lime");
    ASSERT_TRUE(lime->gameObject().activeSelf()) << "shown while a video can be had";
    EXPECT_EQ(lime->priceText->text, "x2");
    // The coin image is expected to be switched off, so the search is told to include inactive
    // objects.
    EXPECT_FALSE(lime->priceText->gameObject().GetComponentInChildren<engine::Image>(true)->gameObject().activeSelf())
        << "no coin beside a video count";

    TapButton(*lime);
    TapButton(*lime);  // a second tap while the video plays asks for nothing more
    WatchVideo();
    // One video shown for two taps: without this a second request could pass unnoticed behind the
    // x1.
    EXPECT_EQ(game::SimulatedAdNetwork::shown().rewarded, 1);
    EXPECT_EQ(lime->priceText->text, "x1");
    EXPECT_TRUE(lime->isLocked);

    game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::Skip);
    TapButton(*lime);
    WatchVideo();
    EXPECT_EQ(lime->priceText->text, "x1") << "a video left half-way counts for nothing";
    EXPECT_TRUE(lime->isLocked);

    // Back to full videos before the screen opens, so that the last one can pay.
    game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::Watch);
    OpenDrawScreen(2);
    lime = Color("Color_Lime");
    EXPECT_EQ(lime->priceText->text, "x1") << "the count survives a new scene";
    TapButton(*lime);
    WatchVideo();
    EXPECT_FALSE(lime->isLocked);
    EXPECT_EQ(Locked("Color_Lime"), 0);
    EXPECT_EQ(Events("ItemUnlocked:Color_Lime"), 1);
    EXPECT_EQ(draw().SelectedColor(), lime->paintColor);
}

TEST_F(ShopTest, AVideoColourStaysOutOfTheColumnWhileNoVideoCanBeHad) {
    // Set before opening, since the button is shown or hidden according to whether a video can be
    // had.
    game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::None);
    OpenDrawScreen();
    EXPECT_FALSE(Color("Color_Lime")->gameObject().activeSelf());
}

// Gold comes from chests only.
TEST_F(ShopTest, AChestColourIsHiddenUntilWonThenGetsItsBadgeOnceAndTheColumnScrollsToIt) {
    OpenDrawScreen();
    EXPECT_FALSE(Color("Color_Gold")->gameObject().activeSelf());

    PlayerPrefs::SetInt(Key(ShopButton::IS_ITEM_LOCKED, "Color_Gold"), 0);  // as a chest grants it
    OpenDrawScreen(2);
    game::ColorButton* gold = Color("Color_Gold");
    ASSERT_TRUE(gold->gameObject().activeSelf());
    EXPECT_FALSE(gold->isLocked);
    ASSERT_TRUE(gold->notification) << "the new-item badge";
    EXPECT_TRUE(gold->notification->activeSelf());
    // Showing the badge uses up the stored mark, so a later opening finds no reason to show it
    // again.
    EXPECT_EQ(PlayerPrefs::GetInt(Key(ShopButton::RECENTLY_UNLOCKED, "Color_Gold")), 0);
    auto* column = engine::GameObject::Find("Colors Palette")->GetComponent<game::ColorShopModule>();
    EXPECT_TRUE(column->colorFocused);
    // Gives the column time to scroll. Counted from zero, gold is item 8 of 9, and 1 - 8/9 = 1/9
    // is the position expected, close to the bottom end.
    test.Advance(0.4f);
    // Black, red, blue, green, yellow, lime, brown, grey, gold: the ninth of nine shown.
    EXPECT_NEAR(column->GetComponent<engine::ScrollRect>()->verticalNormalizedPosition(), 1.0f / 9.0f, 1e-3f);

    TapButton(*gold);
    EXPECT_FALSE(gold->notification) << "a tap takes the badge away";
    EXPECT_EQ(draw().SelectedColor(), gold->paintColor) << "a won colour draws";
    // The colour is still unlocked in the store here, so only the used-up mark keeps the badge
    // from coming back.
    OpenDrawScreen(3);
    EXPECT_FALSE(Color("Color_Gold")->notification) << "once";
}
