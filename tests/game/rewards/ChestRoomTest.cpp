/*
 * Plays the chest rooms through taps in the game scene and checks what the player sees against
 * what is stored. Open prepares one prize row and a key count and opens the nine-chest room; taps
 * then spend keys, and simulated videos bring new ones. Results are read from the room's texts,
 * from PlayerPrefs and, where the moment of saving matters, from the file on disk. Services and
 * the ad network keep static state, so the fixture resets them around each test. The last test
 * takes the basic room through its own free chest and video.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ui/ChestRoom.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/DbManager.h"
#include "game/drawing/DrawScreenFixture.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/ChestItemUltimate.h"
#include "game/rewards/ChestPrizes.h"
#include "game/rewards/ChestSystem.h"
#include "game/rewards/ChestSystemUltimate.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/KeyPanelController.h"
#include "services/BrannockSDK/CrossPromo.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The real game scene with its nine-chest room, opened as the win sequence opens it, and played through
// taps on the real chests and controls.
class ChestRoomTest : public DrawScreenTest {
protected:
    void SetUp() override {
        // Static state outlives a fixture, so it is reset before the level loads, and again in
        // TearDown for whatever test runs next.
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
        DrawScreenTest::SetUp();
        LoadLevel(3);
        ServicesManager::Initialize();
        AddCoinCounter();
        Frames(2);
    }
    // The coin counter the flying coins aim at, where the scene has none of its own yet.
    static void AddCoinCounter() {
        // The counter belongs to the loaded scene. A test that loads another level and wants to
        // read the counter has to call this again.
        if (CurrencyManager::get()) return;
        engine::GameObject& canvas = widgets::Canvas(*GameManager::get()->gameObject().scene(), "Coins HUD");
        engine::Image& icon =
            widgets::Image(canvas, "Coin Icon", "Coin", engine::Color::White(), {1, 1}, {-60, -60}, {80, 80});
        auto& counter = *canvas.AddComponent<CurrencyManager>();
        counter.currencyImage = &icon;
        counter.currencyText =
            &widgets::Label(canvas, "Coins", "", 50, engine::Color::White(), {1, 1}, {-120, -60}, {200, 80});
    }
    void TearDown() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
    }
    ChestSystemUltimate& room() {
        auto* chests = dynamic_cast<ChestSystemUltimate*>(GameManager::get()->chestSystem.get());
        EXPECT_TRUE(chests) << "the scene wires its chest room into the game manager";
        return *chests;
    }
    // Opens the room on a prize row whose lists are both `prizes` (a list without a locked item gives way
    // to the row's after-loop list), with `keys` stored.
    void Open(const std::string& prizes, int keys = 3) {
        std::vector<Prize>& rows = DbManager::get()->prizes();
        // With a single row, a chest index that has moved on to 1 wraps back to this same row the
        // next time a room opens.
        rows.resize(1);
        rows[0].prizeContent = prizes;
        rows[0].prizeContentAfterLoop = prizes;
        PlayerPrefs::SetInt(ChestPrizes::CHEST_INDEX, 0);
        PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, keys);
        // Taken before the room opens, so tests compare differences and do not depend on the coins
        // the player starts with.
        coinsBefore = Coins();
        room().OpenPanel([this] { ++closed; });
        Frames(2);
    }
    // A tap on chest `n` (1 to 9, rows from the top left), and the time its shake and bump take.
    void TapChest(int n) {
        Tap(("Chest " + std::to_string(n)).c_str());
        test.Advance(0.4f);
    }
    ChestItemUltimate& Chest(int n) {
        return *engine::GameObject::Find("Chest " + std::to_string(n))->GetComponent<ChestItemUltimate>();
    }
    bool Shown(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        // A missing object and one hidden through an inactive parent both count as not shown.
        return object && object->activeInHierarchy();
    }
    std::string LeaveText() { return room().noThanksText->text; }
    static int Coins() { return PlayerPrefs::GetInt(CurrencyManager::COINS, 0); }
    static int StoredKeys() { return PlayerPrefs::GetInt(KeyPanelController::CURRENT_KEYS, -1); }
    // What a game killed now would find in prefs.json.
    static int OnDisk(const char* key) {
        std::ifstream in(PlayerPrefs::path());
        // The false makes the parser return a discarded value instead of throwing, so a missing or
        // half-written file ends up as -1 through the contains test.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        return json.contains("ints") && json["ints"].contains(key) ? json["ints"][key].get<int>() : -1;
    }
    void WatchVideo() {
        Tap("More Keys Button");
        // Covers the ad's opening and its full rewarded length, with 0.3 seconds to spare for the
        // reward to reach the room.
        test.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.3f);
    }

    int coinsBefore = 0;
    int closed = 0;
};

TEST_F(ChestRoomTest, ThreeKeysOpenThreeChestsWithTheListsFirstPrizesInTheOrderTapped) {
    EXPECT_EQ(GameManager::get()->keyPanelController.get(), KeyPanelController::get())
        << "the scene wires the HUD's key panel into the game manager";
    Open("10, 20, 30, 40, 50, 60, 70, 80, 90");
    ASSERT_TRUE(Shown("Chest Screen"));
    EXPECT_EQ(room().chests().size(), 9u);
    EXPECT_EQ(room().currentKeysText->text, "3");
    EXPECT_EQ(room().bestPrizeQuantityText->text, "90");
    EXPECT_FALSE(Shown("More Keys Button"));
    EXPECT_FALSE(Shown("No Thanks Button"));
    EXPECT_EQ(BrannockSDK::CrossPromo::calls().back(), "HideSquare");
    // Tapped out of order on purpose: chest 9 gets 10, chest 1 gets 20 and chest 5 gets 30, so a
    // prize goes with the order of opening and not with the place of the chest.
    for (int n : {9, 1, 5}) TapChest(n);
    EXPECT_EQ(Chest(9).coinsAmountText->text, "10");
    EXPECT_EQ(Chest(1).coinsAmountText->text, "20");
    EXPECT_EQ(Chest(5).coinsAmountText->text, "30");
    EXPECT_EQ(StoredKeys(), 0);
    EXPECT_EQ(room().currentKeysText->text, "0");
    test.Advance(2.5f);  // the coins fly to the counter
    EXPECT_EQ(Coins() - coinsBefore, 60);
    // No key left: another chest only shakes.
    TapChest(2);
    EXPECT_FALSE(Chest(2).chestOpened);
    test.Advance(2.5f);
    EXPECT_EQ(Coins() - coinsBefore, 60);
    // Counts the chests opened; the tap without a key did not move it on, so the next chest to
    // open would still take the fourth prize.
    EXPECT_EQ(room().openingChestIndex, 3);
}

TEST_F(ChestRoomTest, AChestIsPaidAndMovesThePrizeRowOnInTheSaveThatSpendsItsKey) {
    Open("500, 20, 30, 40, 50, 60, 70, 80, 90");
    // Gives the state set by Open time to reach the file, so that the 3 below is a real starting
    // point.
    Frames(1);
    ASSERT_EQ(OnDisk(KeyPanelController::CURRENT_KEYS), 3);
    Tap("Chest 4");
    // Stops at the first frame whose file shows the key spent, or after 60 frames. The coins and
    // the row index checked next therefore come from that very save; had they been written later,
    // a game killed in between would lose the key without its prize.
    for (int frame = 0; frame < 60 && OnDisk(KeyPanelController::CURRENT_KEYS) == 3; ++frame) Frames(1);
    ASSERT_EQ(OnDisk(KeyPanelController::CURRENT_KEYS), 2);
    EXPECT_EQ(OnDisk(CurrencyManager::COINS) - coinsBefore, 500);
    EXPECT_EQ(OnDisk(ChestPrizes::CHEST_INDEX), 1);
    EXPECT_EQ(CurrencyManager::get()->currencyText->text, std::to_string(coinsBefore))
        << "the counter goes up as the coins land";
    test.Advance(2.5f);
    EXPECT_EQ(CurrencyManager::get()->currencyText->text, std::to_string(coinsBefore + 500));
    room().ClosePanel();
    // Opening the first chest already moved the index from 0 to 1, and closing the room must not
    // move it a second time.
    EXPECT_EQ(PlayerPrefs::GetInt(ChestPrizes::CHEST_INDEX, -1), 1) << "one row on per room";
}

TEST_F(ChestRoomTest, SpentKeysOfferAVideoWithItsHeartbeatAndTheLeaveControlASecondLater) {
    Open("10, 20, 30, 40, 50, 60, 70, 80, 90");
    for (int n : {1, 2, 3}) TapChest(n);
    ASSERT_TRUE(Shown("More Keys Button"));
    // With no key left, the video offer takes the place of the key display; the reward swaps them
    // back.
    EXPECT_FALSE(Shown("Keys Panel"));
    EXPECT_FALSE(Shown("No Thanks Button"));
    test.Advance(1.0f);
    EXPECT_TRUE(Shown("No Thanks Button"));
    EXPECT_NE(LeaveText(), "CONTINUE");
    // Starts above any scale the button should reach, so the first frame replaces it. Ninety
    // frames are sampled because the beat has to be caught at its smallest.
    float smallest = 10;
    for (int frame = 0; frame < 90; ++frame) {
        test.Step();
        smallest = std::min(smallest, room().rvButton->transform().localScale().x);
    }
    EXPECT_NEAR(smallest, room().middleHeartBeatSize, 0.05f) << "the video control beats";
    WatchVideo();
    EXPECT_FALSE(Shown("More Keys Button"));
    EXPECT_FALSE(Shown("No Thanks Button"));
    EXPECT_TRUE(Shown("Keys Panel"));
    EXPECT_EQ(room().currentKeys, 3);
    // The beat must stop and leave the button at full size, not at whatever scale it had when the
    // video was pressed.
    EXPECT_FLOAT_EQ(room().rvButton->transform().localScale().x, 1);
    TapChest(4);
    EXPECT_EQ(Chest(4).coinsAmountText->text, "40") << "the list goes on in order";
    // The video brought three keys and chest 4 used one of them.
    EXPECT_EQ(StoredKeys(), 2);
}

TEST_F(ChestRoomTest, AVideoThatFailsOrCannotStartLeavesTheOfferAsItWas) {
    Open("10, 20, 30, 40, 50, 60, 70, 80, 90");
    for (int n : {1, 2, 3}) TapChest(n);
    // In this mode the ad opens and ends without a reward, so the wait has to end while the keys
    // stay at 0.
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::Skip);
    Tap("More Keys Button");
    EXPECT_TRUE(room().WaitingForVideo());
    Tap("More Keys Button");  // a second press while it plays asks for nothing more
    test.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::skipSeconds + 0.3f);
    // Two presses but one ad shown, because the second came while the room was still waiting.
    EXPECT_EQ(SimulatedAdNetwork::shown().rewarded, 1);
    EXPECT_FALSE(room().WaitingForVideo());
    EXPECT_EQ(room().currentKeys, 0);
    EXPECT_TRUE(Shown("More Keys Button"));
    // Now no ad can start at all. The room must not go on waiting for an answer, or the later
    // press in Watch mode would do nothing.
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::None);
    Tap("More Keys Button");
    EXPECT_FALSE(room().WaitingForVideo()) << "nothing is outstanding";
    EXPECT_GE(engine::Log::Count("Rewarded not ready yet"), 1u);
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::Watch);
    WatchVideo();
    EXPECT_EQ(room().currentKeys, 3) << "the offer still works";
}

TEST_F(ChestRoomTest, FromTheSeventhChestTheLeaveControlContinuesAndAfterTheNinthItIsAllThatIsLeft) {
    // One stored key plus two videos of three keys open 1 + 3 + 3 = 7 chests, which is where the
    // leave control changes.
    Open("1, 2, 3, 4, 5, 6, 7, 8, 9", 1);
    TapChest(1);
    WatchVideo();
    for (int n : {2, 3, 4}) TapChest(n);
    WatchVideo();
    for (int n : {5, 6, 7}) TapChest(n);
    ASSERT_EQ(room().openingChestIndex, 7);
    EXPECT_TRUE(Shown("More Keys Button")) << "two chests are left";
    EXPECT_TRUE(Shown("No Thanks Button")) << "at once";
    EXPECT_EQ(LeaveText(), "CONTINUE") << "in the player's language";
    EXPECT_EQ(room().noThanksText->color, engine::Color::White());
    const auto* leave = room().noThanksButton->GetComponent<engine::RectTransform>();
    // From the seventh chest on, the control sits at the alternative position, checked to within
    // half a unit.
    EXPECT_NEAR(glm::length(leave->position() - room().closePanelAlternativePosition->position()), 0, 0.5f);
    // Three keys for the last two chests: the room is done with a key to spare.
    WatchVideo();
    EXPECT_FALSE(Shown("No Thanks Button"));
    for (int n : {8, 9}) TapChest(n);
    // Three keys from the last video less two chests leaves one. The room ends because no chest is
    // left, so it offers no further video although nine chests are open and a key remains.
    EXPECT_EQ(room().currentKeys, 1);
    EXPECT_FALSE(Shown("More Keys Button"));
    EXPECT_TRUE(Shown("No Thanks Button"));
    EXPECT_EQ(LeaveText(), "CONTINUE");
    Tap("No Thanks Button");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown("Chest Screen"));
    // Nine chests were opened, yet the prize row moved on by one.
    EXPECT_EQ(PlayerPrefs::GetInt(ChestPrizes::CHEST_INDEX, -1), 1);
    EXPECT_EQ(StoredKeys(), 1) << "the spare key stays for later";
}

TEST_F(ChestRoomTest, WeaponAndColourPrizesAreUnlockedOnceAndAnOwnedOneOrAnUnknownNamePaysCoins) {
    // A stored 0 means unlocked; the reads below use 1, locked, as their fallback. It has to be
    // set before the chest is opened, since ownership decides between item and coins.
    PlayerPrefs::SetInt("IsItemLockedWeapon_Hammer", 0);  // bought in the shop
    Open("Weapon_Axe, Color_Pink, Weapon_Hammer, WEAPON_LASER, 5, 5, 5, 5, 5", 3);
    EXPECT_TRUE(room().bestPrizeIcon->gameObject().activeSelf()) << "the axe is the best prize";
    EXPECT_FALSE(room().bestPrizeQuantityText->gameObject().activeSelf());
    std::vector<PrizeType> opened;
    engine::Connection listening =
        room().OnChestOpened.AddListener([&](PrizeType prize) { opened.push_back(prize); });
    for (int n : {1, 2, 3}) TapChest(n);
    WatchVideo();
    TapChest(4);
    // The event carries what was actually granted: the owned hammer and the unknown laser arrive
    // as MONEY although their entries name weapons.
    EXPECT_EQ(opened, (std::vector<PrizeType>{PrizeType::SKIN, PrizeType::COLOR, PrizeType::MONEY,
                                              PrizeType::MONEY}));
    EXPECT_EQ(PlayerPrefs::GetInt("IsItemLockedWeapon_Axe", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsItemLockedColor_Pink", 1), 0);
    EXPECT_EQ(Events("ItemUnlocked:Weapon_Axe"), 1);
    EXPECT_EQ(Events("ItemUnlocked:Color_Pink"), 1);
    // The hammer was owned already, so paying coins for it must not report a new unlock.
    EXPECT_EQ(Events("ItemUnlocked:Weapon_Hammer"), 0);
    EXPECT_TRUE(Chest(1).skinPanel->activeSelf());
    EXPECT_TRUE(Chest(2).colorPanelPreview->gameObject().activeSelf());
    EXPECT_EQ(Chest(3).coinsAmountText->text, std::to_string(room().fallbackCoins));
    EXPECT_EQ(Chest(4).coinsAmountText->text, std::to_string(room().fallbackCoins));
    EXPECT_EQ(engine::Log::Count("'WEAPON_LASER' names no weapon button"), 1u);
    test.Advance(2.5f);
    // Chests 3 and 4 each pay the fallback amount; the two items add no coins.
    EXPECT_EQ(Coins() - coinsBefore, 2 * room().fallbackCoins);
}

TEST_F(ChestRoomTest, AListThatRunsOutPaysCoinsForTheChestsPastItsEnd) {
    Open("10, 20", 3);
    for (int n : {1, 2, 3}) TapChest(n);
    // The third chest is past the end of a two-entry list, so it pays the fallback on top of 10 +
    // 20.
    EXPECT_EQ(Chest(3).coinsAmountText->text, std::to_string(room().fallbackCoins));
    test.Advance(2.5f);
    EXPECT_EQ(Coins() - coinsBefore, 30 + room().fallbackCoins);
}

TEST_F(ChestRoomTest, ADamagedKeyCountOpensTheRoomWithZeroToThreeKeys) {
    Open("10, 20, 30, 40, 50, 60, 70, 80, 90", -4);
    // -4 is raised to 0, so the tap that follows can do no more than shake the chest.
    EXPECT_EQ(room().currentKeys, 0);
    TapChest(1);
    EXPECT_FALSE(Chest(1).chestOpened);
    room().ClosePanel();
    Open("10, 20, 30, 40, 50, 60, 70, 80, 90", 99);
    EXPECT_EQ(room().currentKeys, 3);
    // 99 is cut to 3 in the store as well as in the room, so the excess does not come back later.
    EXPECT_EQ(StoredKeys(), 3);
}

TEST_F(ChestRoomTest, LeavingTheSceneWithoutTheLeaveControlStillMovesThePrizeRowsOn) {
    Open("10, 20, 30, 40, 50, 60, 70, 80, 90");
    // Back to row 0 after opening, so that the 1 found after the load must come from what follows:
    // the opened chest or the end of the scene.
    PlayerPrefs::SetInt(ChestPrizes::CHEST_INDEX, 0);
    TapChest(1);
    LoadLevel(4);
    EXPECT_EQ(PlayerPrefs::GetInt(ChestPrizes::CHEST_INDEX, -1), 1);
    // The callback given to OpenPanel is for a room that is closed; a scene that ends under the
    // room does not run it.
    EXPECT_EQ(closed, 0);
}

TEST_F(ChestRoomTest, CoinsStillInTheAirWhenTheSceneEndsArePaid) {
    Open("500, 20, 30, 40, 50, 60, 70, 80, 90");
    TapChest(1);
    // The tap let 0.4 seconds pass, while the other tests allow 2.5 for the coins to land, so the
    // level changes in mid-flight.
    LoadLevel(4);
    EXPECT_EQ(Coins() - coinsBefore, 500);
    // The earlier counter went with its scene. The new one has to start from the stored total,
    // which already includes the 500.
    AddCoinCounter();
    Frames(2);
    EXPECT_EQ(CurrencyManager::get()->currentCoins() - coinsBefore, 500)
        << "the next scene's counter has them";
}

// The basic room of the scene switch, in the same scene: a free chest, the others for a video.
TEST_F(ChestRoomTest, TheBasicRoomGivesOneFreeChestThenChestsForVideosAndOpensOncePerTemplate) {
    ChestSystem& basic = ChestRoom::BuildBasicRoom(*GameManager::get()->gameObject().scene());
    // This static remembers the template the room last opened for, so a value left by an earlier
    // opening could keep the room shut here; -1 matches no template.
    ChestSystem::lastLevelIndexPlayed = -1;
    std::vector<Prize>& rows = DbManager::get()->prizes();
    rows.resize(1);
    rows[0].prizeContent = "50, 100, 20";
    PlayerPrefs::SetInt(ChestPrizes::CHEST_INDEX, 0);
    PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, 3);
    coinsBefore = Coins();
    basic.OpenPanel([this] { ++closed; });
    Frames(2);
    ASSERT_TRUE(Shown("Basic Chest Screen"));
    // Among 50, 100 and 20 the last rise is to 100, which is this room's rule for the best prize.
    EXPECT_EQ(basic.bestPrizeQuantityText->text, "100");
    // Neither is the first chest of the room, yet they receive the first and second prizes,
    // because here too the list follows the order of opening.
    ChestItem& first = *basic.chests[1];
    ChestItem& second = *basic.chests[2];
    auto tap = [&](ChestItem& chest) {
        Tap(chest.GetComponent<engine::RectTransform>()->screenRect().center());
        test.Advance(0.4f);
    };
    tap(first);
    EXPECT_TRUE(first.alreadyOpened);
    EXPECT_EQ(first.coinsAmountText->text, "50");
    // All three stored keys are gone after one chest, unlike the nine-chest room, where a chest
    // costs one key.
    EXPECT_EQ(StoredKeys(), 0);
    EXPECT_FALSE(basic.keyImage->gameObject().activeSelf());
    EXPECT_TRUE(second.videoButton->activeSelf());
    tap(second);  // without a video it only shakes
    EXPECT_FALSE(second.alreadyOpened);
    Tap(second.videoButton->GetComponent<engine::RectTransform>()->screenRect().center());
    // The chest opens by itself once the video is rewarded, without another tap; the 0.6 seconds
    // leave time for that.
    test.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.6f);
    EXPECT_TRUE(second.alreadyOpened);
    EXPECT_EQ(second.coinsAmountText->text, "100");
    // 50 from the free chest and 100 from the video chest, in the store without waiting for coins
    // to fly.
    EXPECT_EQ(Coins() - coinsBefore, 150) << "paid at once";
    EXPECT_EQ(basic.previewCoins->text, "100");
    Tap("Close Button");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ChestPrizes::CHEST_INDEX, -1), 1);
    // Asked again for the same template in this run: it stays shut.
    basic.OpenPanel(nullptr);
    // The level has not changed, so the remembered template still matches and the second request
    // is turned down.
    EXPECT_FALSE(Shown("Basic Chest Screen"));
}

}  // namespace
}  // namespace game
