/*
 * Plays the real game scene through three ways of getting a weapon: the row of ready-made weapons,
 * the unlock bar that fills with wins, and the loot a boss leaves. The tests prepare the player's
 * store, load a level that reads it, tap buttons and play simulated videos, then check both the
 * widgets and the store. The store ties the three together: it holds a lock flag for each weapon,
 * a mark for a declined one, and the bar's percentage and place in the unlock sequence. Pointers
 * to widgets hold only for the level loaded last, so they are looked up again after each load.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/combat/Weapon.h"
#include "game/creature/WeaponMaker.h"
#include "game/level/GameManager.h"
#include "game/rewards/BossLootController.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/ShopModule.h"
#include "game/screens/UIManager.h"

using engine::PlayerPrefs;
using game::KeepOrLooseController;
using game::ShopButton;

namespace {

// The store has one entry per item under prefix plus item name, joined the same way as in Locked()
// of the fixture. A misspelled name gives no error, it just reads as a missing entry.
std::string Key(const char* prefix, const std::string& item) { return prefix + item; }

}  // namespace

class WeaponShopTest : public ShopTest {
protected:
    // Level 5 asks for a weapon; ready-made ones are offered from level 3 on.
    void StartWeaponPhase() {
        LoadLevel(5);
        // The mode is static and may still hold what an earlier test chose, so it is set before
        // the creature is drawn.
        game::DrawManager::currentDrawMode = game::DrawMode::FREE;
        StartAndDrawCreature();
        Tap("Rig Button");
        // A fatal check in a helper leaves only the helper. The calling test goes on, so this
        // failure is the first one to look at.
        ASSERT_EQ(draw().CurrentPhase(), game::GamePhase::DRAW_WEAPON);
    }
};

TEST_F(WeaponShopTest, ADeclinedWeaponBecomesAOneVideoItemAndAMetaWeaponSaysWhereItComesFrom) {
    // Has to be stored before the level loads: the bow's button then comes up as an item that
    // costs one video.
    PlayerPrefs::SetString(Key(ShopButton::PASSED_ITEM, "Weapon_Bow"), "Yes");
    StartWeaponPhase();
    game::WeaponButton* axe = WeaponOf("Weapon_Axe");
    EXPECT_TRUE(axe->isLocked);
    EXPECT_EQ(axe->priceText->text, "BOSS");
    EXPECT_TRUE(axe->priceText->gameObject().activeSelf());
    EXPECT_TRUE(axe->lockImage->activeSelf());
    TapButton(*axe);
    EXPECT_EQ(game::SimulatedAdNetwork::shown().rewarded, 0) << "a tap on a meta weapon does nothing";
    EXPECT_FALSE(draw().weaponMaker->Is3DWeaponCreated());
    axe->unlockMethod = game::Unlock_Type::MONEY;  // even priced, a weapon is not sold for coins
    axe->price = 50;
    game::CurrencyManager::get()->AddCoins(500);
    // The balance is ten times the price, so a refusal cannot come from too few coins. All 500
    // being left shows that nothing was charged.
    TapButton(*axe);
    EXPECT_TRUE(axe->isLocked);
    EXPECT_EQ(Coins(), 500);

    game::WeaponButton* bow = WeaponOf("Weapon_Bow");
    ASSERT_EQ(bow->unlockMethod, game::Unlock_Type::VIDEO);
    EXPECT_EQ(bow->videosToUnlock, 1);
    EXPECT_EQ(bow->priceText->text, "x1");
    EXPECT_EQ(bow->lockImage->GetComponent<engine::Image>()->sprite, engine::Sprite::Get("Video"));
    // In view: the row scrolled to it by a tap, as a player would drag it.
    bow->gameObject().GetComponentInParent<engine::ScrollRect>()->SetHorizontalNormalizedPosition(0.5f);
    // TapButton aims at the centre of the button's screen rectangle at that moment, so the row
    // must have moved before the tap.
    Frames(1);
    TapButton(*bow);
    WatchVideo();
    Frames(2);
    EXPECT_FALSE(bow->isLocked);
    // Locked() reads a missing entry as 1, so a 0 here proves that the unlock was written to the
    // store and not just shown on the button.
    EXPECT_EQ(Locked("Weapon_Bow"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(ShopButton::PASSED_ITEM, "Weapon_Bow")));
    EXPECT_EQ(bow->transform().children()[0]->gameObject().GetComponent<engine::Image>()->color, engine::Color::White())
        << "the picture shows in colour";
    ASSERT_TRUE(draw().weaponMaker->Is3DWeaponCreated()) << "the new weapon is in the hand at once";
    EXPECT_EQ(draw().weaponMaker->GetCurrent3DWeapon()->gameObject().name, "Bow(Clone)");
}

TEST_F(WeaponShopTest, AWeaponWonElsewhereGetsItsBadgeOnceAndTheRowScrollsToIt) {
    PlayerPrefs::SetInt(Key(ShopButton::IS_ITEM_LOCKED, "Weapon_Sword"), 0);  // as the boss loot grants it
    StartWeaponPhase();
    game::WeaponButton* sword = WeaponOf("Weapon_Sword");
    EXPECT_FALSE(sword->isLocked);
    ASSERT_TRUE(sword->notification);
    EXPECT_TRUE(sword->notification->activeSelf());
    // The row needs some frames to reach the sword, so its position is read only after them.
    Frames(30);
    // The fourth of twelve: (3 / 12) × 2.
    EXPECT_NEAR(sword->gameObject().GetComponentInParent<engine::ScrollRect>()->horizontalNormalizedPosition(), 0.5f, 1e-3f);
    // The second load brings new buttons, so both are looked up again instead of reusing the
    // pointer from the first load.
    StartWeaponPhase();
    EXPECT_FALSE(WeaponOf("Weapon_Sword")->notification) << "once";
    EXPECT_FALSE(WeaponOf("Weapon_Shuriken")->notification) << "free from the start: no badge";
}

// ---- Unlock progress ----------------------------------------------------------------------------------

class UnlockProgressTest : public ShopTest {
protected:
    // Asks the UI manager on each call, so the reference belongs to the level loaded last. A level
    // must be loaded first, and the controller must really be of this type, because the result of
    // the cast is dereferenced at once.
    KeepOrLooseController& Panel() {
        return *dynamic_cast<KeepOrLooseController*>(game::UIManager::get()->keepOrLooseController.get());
    }
    // A keep-or-lose win in a fresh scene: the fill runs; true when the offer follows.
    bool Win(int level) {
        LoadLevel(level);
        // Whether an offer follows is known as soon as the fill starts. The offer itself appears
        // only later, hence the wait before a test looks for it.
        const bool offer = Panel().ShowRewardProgress();
        test.Advance(3.5f);  // the fill, and the offer a second after it
        return offer;
    }
    // The default of -1 tells an entry that was never written from a real 0 %.
    static int Stored() { return PlayerPrefs::GetInt(KeepOrLooseController::CURRENT_COMPLETION, -1); }
    static int Item() { return PlayerPrefs::GetInt(KeepOrLooseController::CURRENT_ITEM, -1); }
    bool OfferShown() { return Panel().KeepOrLoosePanel->activeInHierarchy(); }
};

// The bar goes 34, 68 and then 102, which is cut to 100 and brings the offer. With 33 a win, three
// wins would stop at 99 and a fourth would be needed.
TEST_F(UnlockProgressTest, ThreeWinsFillThirtyFourPercentEachThenTheOfferTakesTheWeaponForAVideo) {
    EXPECT_FALSE(Win(2));
    EXPECT_EQ(Panel().completionText->text, "34%");
    EXPECT_NEAR(Panel().fillImage->fillAmount(), 0.34f, 1e-4f);
    EXPECT_TRUE(Panel().increaseAnimationCompleted());
    EXPECT_EQ(Stored(), 34);
    EXPECT_FALSE(Win(3));
    EXPECT_EQ(Panel().completionText->text, "68%");
    EXPECT_EQ(Panel().fillImage->sprite, WeaponOf("Weapon_Bow")->GetIcon()) << "the first of the sequence";
    EXPECT_TRUE(Win(4));
    EXPECT_EQ(Panel().completionText->text, "100%");
    EXPECT_EQ(Stored(), 0) << "back to 0 before the offer";
    EXPECT_TRUE(OfferShown());

    game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::Skip);
    Tap("Get It Button");
    WatchVideo();
    EXPECT_TRUE(OfferShown()) << "a video left half-way changes nothing";
    EXPECT_EQ(Locked("Weapon_Bow"), 1);
    // Still -1, so the skipped video has not moved the sequence and the same weapon can be tried
    // for again.
    EXPECT_EQ(Item(), -1);

    game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::Watch);
    // Read before the claim, because the claim moves the game on to the next level.
    const int level = PlayerPrefs::GetInt(game::GameManager::CURRENT_FAKE_LEVEL);
    Tap("Get It Button");
    Tap("Get It Button");  // while the video plays: one request
    WatchVideo();
    Frames(60);  // through the fade out of the level
    // One skipped and one watched video make two. A second request from the double tap would make
    // it three.
    EXPECT_EQ(game::SimulatedAdNetwork::shown().rewarded, 2);
    EXPECT_EQ(Locked("Weapon_Bow"), 0);
    // The bow was entry 0, so 1 points at the pistol, whose icon the next win shows.
    EXPECT_EQ(Item(), 1);
    EXPECT_EQ(Events("GetLoseClaimed:Weapon_Bow"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(game::GameManager::CURRENT_FAKE_LEVEL), level + 1) << "on to the next level";
    // The percentage went back to 0 before the offer, so this win gives 0 + 34 and no offer.
    EXPECT_FALSE(Win(5));
    EXPECT_EQ(Panel().fillImage->sprite, WeaponOf("Weapon_Pistol")->GetIcon()) << "the next weapon from 0 %";
    EXPECT_EQ(Panel().completionText->text, "34%");
}

TEST_F(UnlockProgressTest, TheFillStopsAtAHundredAndDecliningPassesTheWeaponOn) {
    // With the 25 set below, the sum is 90 + 25 = 115, which has to stop at 100.
    PlayerPrefs::SetInt(KeepOrLooseController::CURRENT_COMPLETION, 90);
    LoadLevel(2);
    // A field of the panel in the loaded scene, so it is changed after the load and before the
    // fill starts.
    Panel().increasePerLevel = 25;
    EXPECT_TRUE(Panel().ShowRewardProgress());
    // The wait is split in two: the text is read when the fill is done, and the offer is looked
    // for after the second part.
    test.Advance(1.5f);
    EXPECT_EQ(Panel().completionText->text, "100%") << "not 115";
    test.Advance(1.5f);
    ASSERT_TRUE(OfferShown());
    Tap("Lose It Button");  // not yet clickable: it fades in after a while
    EXPECT_EQ(Item(), -1);
    test.Advance(2.0f);
    Tap("Lose It Button");
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetString(Key(ShopButton::PASSED_ITEM, "Weapon_Bow")), "Yes");
    EXPECT_EQ(Locked("Weapon_Bow"), 1) << "declined, still locked";
    // Declining uses up the weapon's turn just as a claim does: the sequence moves from 0 to 1
    // although the bow stays locked.
    EXPECT_EQ(Item(), 1);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(UnlockProgressTest, AfterTheLastWeaponTheBarStaysInertAndOwnedWeaponsArePassedOver) {
    // The laser is the last of three; the two before it are already owned.
    PlayerPrefs::SetInt(KeepOrLooseController::CURRENT_ITEM, 0);
    // The stored index says 0, but entries 0 and 1 are unlocked here, so the search has to go on
    // to 2, the laser.
    PlayerPrefs::SetInt(Key(ShopButton::IS_ITEM_LOCKED, "Weapon_Bow"), 0);
    PlayerPrefs::SetInt(Key(ShopButton::IS_ITEM_LOCKED, "Weapon_Pistol"), 0);
    // 70 + 34 = 104, so a single win is enough to bring the offer.
    PlayerPrefs::SetInt(KeepOrLooseController::CURRENT_COMPLETION, 70);
    EXPECT_TRUE(Win(2));
    EXPECT_EQ(Panel().CurrentItemName(), "Weapon_Laser");
    EXPECT_EQ(Item(), 2);
    Tap("Get It Button");
    WatchVideo();
    Frames(2);
    EXPECT_EQ(Locked("Weapon_Laser"), 0);
    // One past the last index, 2. This is the stored state in which no weapon is left to offer.
    EXPECT_EQ(Item(), 3);

    LoadLevel(3);
    EXPECT_FALSE(Panel().ShowRewardProgress()) << "the ordinary win panel";
    EXPECT_TRUE(Panel().increaseAnimationCompleted()) << "nothing to wait for";
    test.Advance(2.5f);
    EXPECT_FALSE(Panel().progressPanel->activeSelf());
    EXPECT_FALSE(OfferShown());
}

TEST_F(UnlockProgressTest, ADamagedStoreNeitherOverfillsNorPointsBeforeTheSequence) {
    // 250 is held to 99, and 99 + 34 goes past 100, so the offer comes. If the value were thrown
    // away and counted as 0, the bar would show 34% and Win() would return false.
    PlayerPrefs::SetInt(KeepOrLooseController::CURRENT_COMPLETION, 250);
    // An index below the start is read as the first entry, the bow.
    PlayerPrefs::SetInt(KeepOrLooseController::CURRENT_ITEM, -4);
    EXPECT_TRUE(Win(2)) << "99 % at most: this win completes it";
    EXPECT_EQ(Panel().CurrentItemName(), "Weapon_Bow");
    EXPECT_EQ(Panel().completionText->text, "100%");
}

TEST_F(UnlockProgressTest, ASequenceEntryThatNoWeaponButtonHasIsSaidAndPassedOver) {
    LoadLevel(2);
    // A reference to the manager's own list and not a copy, so the insertion changes what the
    // panel reads. The new entry takes index 0 and pushes the bow to 1.
    std::vector<game::ProgressionUnlock>& sequence = game::DbManager::get()->progressionUnlocks();
    game::ProgressionUnlock unknown;
    unknown.itemName = "WEAPON_BOW";  // the button is Weapon_Bow
    sequence.insert(sequence.begin(), unknown);
    EXPECT_FALSE(Panel().ShowRewardProgress());
    EXPECT_TRUE(engine::Log::Contains("Unlock sequence entry 0 names 'WEAPON_BOW', which no weapon button has"));
    EXPECT_EQ(Panel().CurrentItemName(), "Weapon_Bow");
    EXPECT_EQ(Item(), 1) << "the store moves past it";
    // Puts the sequence back as it was. The checks before it are not fatal, so this line is
    // reached even when one of them fails.
    sequence.erase(sequence.begin());
}

// ---- Boss loot ----------------------------------------------------------------------------------------

class BossLootTest : public ShopTest {
protected:
    // Belongs to the level loaded last, like Panel() above. The boss controller must exist and be
    // of this type before a test calls it.
    game::BossLootController& Loot() {
        return *dynamic_cast<game::BossLootController*>(game::GameManager::get()->bossController.get());
    }
    // The boss of `level` dies.
    void BossDies(int level) {
        LoadLevel(level);
        game::GameManager::get()->TriggerBossLoot();
        // Time for the offer to come up or, when there is nothing to offer, for the level to be
        // won.
        test.Advance(1.0f);
    }
    game::GameManager& manager() { return *game::GameManager::get(); }
};

// The iron giant (level 12) leaves the axe.
TEST_F(BossLootTest, AWeaponLootIsTakenForAVideoAndTheLevelIsWon) {
    BossDies(12);
    ASSERT_TRUE(Loot().gameObject().activeSelf());
    // The win waits for the player's answer: the level has not ended while the offer is open.
    EXPECT_FALSE(manager().GameEnded());
    EXPECT_EQ(Loot().itemIcon->sprite, WeaponOf("Weapon_Axe")->GetIcon());
    EXPECT_FALSE(Loot().lootQuantityText->gameObject().activeSelf());
    game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::Skip);
    Tap("Claim Loot Button");
    WatchVideo();
    EXPECT_TRUE(Loot().gameObject().activeSelf()) << "a failed video leaves the offer";
    EXPECT_EQ(Locked("Weapon_Axe"), 1);

    game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::Watch);
    Tap("Claim Loot Button");
    WatchVideo();
    EXPECT_EQ(Locked("Weapon_Axe"), 0);
    EXPECT_EQ(Events("LootClaimed:Item_Weapon_Axe"), 1);
    EXPECT_FALSE(Loot().gameObject().activeSelf());
    EXPECT_TRUE(manager().GameEnded());
    EXPECT_FALSE(game::LevelDrawPhases::lostLastGame);
}

TEST_F(BossLootTest, DecliningTheWeaponPassesItAndAWeaponAlreadyOwnedIsNoOffer) {
    BossDies(12);
    Tap("Leave Loot Button");
    EXPECT_EQ(PlayerPrefs::GetString(Key(ShopButton::PASSED_ITEM, "Weapon_Axe")), "Yes");
    EXPECT_TRUE(manager().GameEnded());

    // The axe was declined in the first round and is now marked as owned as well. Being owned
    // decides, so the second boss brings no offer.
    PlayerPrefs::SetInt(Key(ShopButton::IS_ITEM_LOCKED, "Weapon_Axe"), 0);
    BossDies(12);
    EXPECT_FALSE(Loot().gameObject().activeSelf());
    EXPECT_TRUE(manager().GameEnded()) << "won without an offer";
}

// The warlord (level 10) leaves 150 coins.
TEST_F(BossLootTest, ACoinLootPaysItsAmountOnceAndGoesOnToTheNextLevel) {
    // Starting from 20 makes the sum telling: one payment gives 20 + 150 = 170, two would give
    // 320.
    SetCoins(20);
    game::LevelDrawPhases::lostLastGame = true;  // the level before was lost
    BossDies(10);
    ASSERT_TRUE(Loot().gameObject().activeSelf());
    EXPECT_EQ(Loot().lootQuantityText->text, "150");
    EXPECT_FALSE(Loot().itemIcon->gameObject().activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Money Reward! 150"));
    Tap("Claim Loot Button");
    // Comes before the video has played out. It must lead neither to a second video nor to a
    // second payment.
    Tap("Claim Loot Button");
    WatchVideo();
    Frames(240);  // the claim's coins fly to the counter, then the level fades out
    EXPECT_EQ(game::SimulatedAdNetwork::shown().rewarded, 1);
    EXPECT_EQ(Coins(), 170);
    EXPECT_EQ(Events("LootClaimed:Coins_150"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(game::GameManager::CURRENT_FAKE_LEVEL), 11);
    EXPECT_FALSE(game::LevelDrawPhases::lostLastGame) << "the boss level counts as won";
}
