/*
 * Plays the end of a level in the real game scene and checks what the player sees and is paid,
 * from the result panels to the rewards, the creature's sale and the leaving of the level. A test
 * ends the level or calls the UI manager directly, advances simulated time past a delay, then
 * compares the saved balance, the coin counter and the count of scene loads. Small fakes take the
 * place of a coin button or a level collaborator where the test must choose the amount or the
 * moment. Ad network and service statics outlive a test, so the fixture resets them before and
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/drawing/DrawScreenFixture.h"
#include "game/level/LevelView.h"
#include "game/rewards/CurrencyManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/rewards/NoThanksController.h"
#include "game/rewards/OffersManager.h"
#include "game/rewards/RewardMultiplierController.h"
#include "game/screens/ButtonAnimation.h"
#include "game/screens/FxManager.h"
#include "game/level/ICoinsButton.h"
#include "game/screens/ShowUpAnimation.h"
#include "game/screens/UIManager.h"
#include "services/BrannockSDK/CrossPromo.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace game {
namespace {

// A coin-paying button that only says what it was asked.
class FakeCoinsButton : public engine::Behaviour, public ICoinsButton {
public:
    ENGINE_COMPONENT(FakeCoinsButton)
    int32_t amount = 0;
    // A count rather than a flag, so a test can tell one switching off from two.
    int disabled = 0;
    engine::Transform& GetCoinPosition() override { return transform(); }
    int32_t GetCurrency() override { return amount; }
    void DisableButton() override { ++disabled; }
};

// The level's collaborators of the win sequence, recording what they are asked.
class FakeWinCollaborators : public engine::Behaviour,
                             public LevelChestRoom,
                             public LevelKeyPanel,
                             public LevelUnlockProgress {
public:
    ENGINE_COMPONENT(FakeWinCollaborators)
    void OpenPanel(std::function<void()> onClose) override {
        // The callback is kept instead of run, so the test decides when the room closes and can
        // even report the closing twice.
        ++opened;
        closeRoom = std::move(onClose);
    }
    void SetKeys() override { ++keysSet; }
    bool ShowRewardProgress() override {
        ++progressShown;
        // The answer is set by the test beforehand: true means the bar is full, which takes the
        // reward buttons off the panel.
        return progressFull;
    }
    bool increaseAnimationCompleted() const override { return fillDone; }

    // The three counts tell how often each collaborator was asked. The two flags below are answers
    // a test sets: progressFull is read once per request, while fillDone can be flipped later to
    // end the fill.
    int opened = 0, keysSet = 0, progressShown = 0;
    bool progressFull = false, fillDone = false;
    std::function<void()> closeRoom;
};

// The real game scene at level 1 (its coin counter at the top) with the simulated ad network.
class ResultScreens : public DrawScreenTest {
protected:
    // Several tests call this again in their body to start over with a fresh scene, so it resets
    // the statics itself and does not rely on TearDown having run. The resets come before the
    // scene loads, the services start once it is there, and the starting balance is read last.
    void SetUp() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
        BrannockSDK::CrossPromo::ClearCalls();
        DrawScreenTest::SetUp();
        LoadLevel();
        ServicesManager::Initialize();
        // The unlock bar's fill has its own tests; here it would only delay the win panel.
        manager().currentLevel->isKeepLoseLevel = false;
        // The balance the first launch grants, which the claims add to.
        start = Coins();
    }
    void TearDown() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
    }

    // These accessors look their object up on each call, so they still reach the right one after a
    // second SetUp has loaded the scene again. A reference kept from before a load must not be
    // used after it.
    UIManager& screens() { return *UIManager::get(); }
    GameManager& manager() { return *GameManager::get(); }
    RewardMultiplierController& multiplier() {
        return *screens().rewardMultiplierButton->GetComponent<RewardMultiplierController>();
    }
    NoThanksController& plain() { return *screens().rewardButton->GetComponent<NoThanksController>(); }
    // Reads the saved balance, which changes at the claim, while the counter only catches up as
    // the coins land. The tests compare the two to tell paying from showing.
    static int Coins() { return engine::PlayerPrefs::GetInt(CurrencyManager::COINS, 0); }
    // What the coin counter shows.
    static int Shown() { return std::stoi(CurrencyManager::get()->currencyText->text); }
    // Tests read this before an action and compare afterwards, because the level set up by the
    // fixture has already added to the count.
    int Loads() { return test.world().scenes().loadCount(); }
    // A null reference counts as inactive, so a check that something is not active also passes
    // when the object does not exist.
    bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    // Coins that have landed may still be listed in the scene until their destruction is carried
    // out, so those already marked for it are left out.
    static int FlyingCoins() {
        int count = 0;
        for (const auto& object : engine::SceneManager::get().GetActiveScene().objects())
            if (object->name == "Flying Coin(Clone)" && object->activeInHierarchy() && !object->destroyRequested())
                ++count;
        return count;
    }
    // The level ends; the results come half a second later and the win panel one second after that.
    void WinAndWaitForPanel() {
        manager().EndGame(true);
        // The panel is due at 0.5 + 1.0 = 1.5 s, which leaves a tenth of a second to spare.
        test.Advance(1.6f);
        // A fatal assertion in a helper returns from the helper only; the calling test carries on
        // after it.
        ASSERT_TRUE(Active(screens().winResultsPanel));
    }
    // Builds a button under the screen root that pays the given amount. The scene owns it, so the
    // returned reference is good only until the next load.
    FakeCoinsButton& CoinsButton(int32_t amount) {
        engine::GameObject& object = *engine::GameObject::Create("Fake Coins Button");
        object.transform().SetParent(&screens().screenRoot->transform(), false);
        object.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        auto& button = *object.AddComponent<FakeCoinsButton>();
        button.amount = amount;
        return button;
    }

    // Saved balance at the end of SetUp. It is renewed by each further SetUp, so differences from
    // it count only what was paid since the latest one.
    int start = 0;
};

TEST_F(ResultScreens, AWinShowsBackdropConfettiAndThenThePanelWhosePlainRewardPaysOnceAfterItsDelay) {
    manager().EndGame(true);
    // At 0.6 s the results have begun (0.5 s) but the panel is not due until 1.5 s, so the
    // backdrop can be seen without it.
    test.Advance(0.6f);
    EXPECT_TRUE(Active(&screens().backgroundFader->gameObject()));
    EXPECT_FALSE(Active(screens().winResultsPanel)) << "the panel waits a second after the backdrop";
    bool confetti = false;
    // The shower is made of several possible particle systems; one of them playing is enough.
    for (auto* effect : FxManager::get()->confetiShower->GetComponentsInChildren<engine::ParticleSystem>())
        confetti = confetti || effect->isPlaying();
    EXPECT_TRUE(confetti);
    const auto& promo = BrannockSDK::CrossPromo::calls();
    EXPECT_NE(std::find(promo.begin(), promo.end(), "ShowSquare 216,384"), promo.end());

    test.Advance(1.0f);
    ASSERT_TRUE(Active(screens().winResultsPanel));
    EXPECT_TRUE(Active(&screens().winHeader->gameObject()));
    EXPECT_EQ(multiplier().multiplierText->text, "x3");
    // The plain reward is 20 and the multiplier 3, so the video button offers 20 * 3 = 60.
    EXPECT_EQ(multiplier().rewardText->text, "+60");
    EXPECT_EQ(plain().moneyText->text, "+20");

    // The panel came at about 1.5 s and the clock now reaches 4.1 s, so the button has been
    // waiting 2.6 s of its 3 s. The 0.6 s further on brings it to 3.2 s, when a press counts.
    test.Advance(2.5f);
    Tap("Reward Button");  // before its delay (3 s from the panel): nothing
    EXPECT_FALSE(screens().claimStarted());
    test.Advance(0.6f);
    const int loads = Loads();
    Tap("Reward Button");
    ASSERT_TRUE(screens().claimStarted());
    EXPECT_EQ(FlyingCoins(), UIManager::kClaimCoins);
    EXPECT_FALSE(multiplier().GetComponent<engine::Button>()->interactable) << "only one payout";
    // A second press during the claim must add nothing: the balance below is still up by 20, not
    // 40.
    Tap("Reward Button");
    // Stops 1.5 s into the claim, before the two seconds are over. The next full second covers the
    // rest of the wait and the closing fade.
    test.Advance(1.5f);
    EXPECT_EQ(Coins() - start, 20);
    EXPECT_EQ(Loads(), loads) << "the level is left two seconds after the claim";
    test.Advance(1.0f);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(Coins() - start, 20);
    // A win moves the saved level on from 1 to 2; the lose test below checks that a loss leaves it
    // at 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::CURRENT_FAKE_LEVEL), 2);
}

// A claim is paid (and saved) as it starts. Ten coins fly; each brings the counter up by the whole
// division, and what it leaves over shows at once. The level is left 0.2 s + 1.8 s after the claim.
TEST_F(ResultScreens, AClaimIsPaidAtOnceItsTenCoinsBringTheCounterUpAndItLeavesTwoSecondsLater) {
    struct Case {
        int32_t amount, atOnce;
    };
    // With ten coins, 127 gives 12 to each and leaves 127 - 120 = 7 to show at once. An amount of
    // 7 gives each coin 0, so all of it shows at once. Zero and negative amounts pay nothing, yet
    // the coins still fly and the level is still left.
    for (const Case c : {Case{127, 7}, Case{7, 7}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.amount);
        // The first case uses the scene the fixture has just made. Later ones need a new one,
        // since a claim has been started and the level left.
        if (c.amount != 127) SetUp();
        // Both balances are read anew for each case, so the checks do not depend on what earlier
        // cases paid.
        const int before = Coins();
        const int shownBefore = Shown();
        FakeCoinsButton& pressed = CoinsButton(c.amount);
        FakeCoinsButton& other = CoinsButton(50);
        const int loads = Loads();
        screens().ClaimCoins(pressed);
        // Offers 50 on top. Had it been accepted, the balance would rise by more than the first
        // button's amount.
        screens().ClaimCoins(other);  // a second claim is ignored
        EXPECT_EQ(Coins() - before, std::max(0, c.amount)) << "saved before a coin flies";
        EXPECT_EQ(pressed.disabled, 1);
        EXPECT_EQ(other.disabled, 1) << "every coin button goes off with the first claim";
        // Just past the 0.2 s pause: the remainder is on the counter, all ten coins are out and
        // none has landed yet.
        test.Advance(0.21f);
        EXPECT_EQ(Shown() - shownBefore, c.atOnce);
        EXPECT_EQ(FlyingCoins(), UIManager::kClaimCoins);
        test.Advance(0.9f);
        EXPECT_EQ(Shown() - shownBefore, std::max(0, c.amount)) << "every coin has arrived";
        // The clock stands at 0.21 + 0.9 + 0.85 = 1.96 s, just short of the two seconds, so the
        // level must still be there.
        test.Advance(0.85f);
        EXPECT_EQ(Loads(), loads);
        test.Advance(0.6f);  // the fade
        EXPECT_EQ(Loads(), loads + 1);
        EXPECT_EQ(Coins() - before, std::max(0, c.amount));
    }
}

TEST_F(ResultScreens, ACoinsArrivalShowsItsShareWhenItLands) {
    FakeCoinsButton& pressed = CoinsButton(127);
    const int shownBefore = Shown();
    screens().ClaimCoins(pressed);
    int previous = shownBefore, steps = 0;
    for (int frame = 0; frame < 70; ++frame) {
        test.Step();
        EXPECT_EQ(Coins() - start, 127);
        const int now = Shown();
        if (now != previous) {
            // The counter may move by the remainder, 7, or by whole coin shares of 12. Two coins
            // landing in the same frame give 24, three give 36, which is why a multiple is
            // accepted.
            EXPECT_TRUE(now - previous == 7 || (now - previous) % 12 == 0) << now - previous;
            ++steps;
        }
        previous = now;
    }
    EXPECT_EQ(previous - shownBefore, 127);
    // A single jump to the full sum would also end at 127, so the number of separate changes is
    // checked as well.
    EXPECT_GE(steps, 3) << "the coins land at different times";
}

TEST_F(ResultScreens, AClaimCutShortByTheSceneGoingIsPaidOnce) {
    FakeCoinsButton& pressed = CoinsButton(127);
    screens().ClaimCoins(pressed);
    test.Advance(0.35f);
    // Makes sure the scene is cut off at a useful moment: the money is saved but the counter is
    // still behind. If all coins had landed, the rest would prove nothing.
    ASSERT_LT(Shown(), Coins()) << "coins still in flight";
    // Loading at once takes the flying coins away with their scene. Since the claim was saved at
    // its start, nothing is lost, and the wait afterwards shows that nothing is paid a second
    // time.
    ASSERT_TRUE(test.world().scenes().LoadSceneNow(GAME_SCENE));
    test.Advance(3);
    EXPECT_EQ(Coins() - start, 127);
    EXPECT_EQ(Shown(), Coins()) << "the next scene's counter has them";
}

TEST_F(ResultScreens, TheMultiplierButtonDressesUpForTheBiggerMultipliers) {
    struct Case {
        int multiplier;
        const char* look;
    };
    for (const Case c : {Case{1, "authored"}, Case{3, "authored"}, Case{4, "medium"}, Case{5, "large"}}) {
        SCOPED_TRACE(c.multiplier);
        SetUp();
        // Set before the level ends, because the panel takes its figures from the level when it
        // comes up. With a reward of 127, a multiplier of 4 shows +508 and one of 5 shows +635.
        manager().currentLevel->levelRewardMultiplier = c.multiplier;
        manager().currentLevel->levelReward = 127;
        // Taken before the panel appears, so the look for small multipliers can be compared with
        // the untouched colour.
        const engine::Color authored = multiplier().multiplierImage->color;
        WinAndWaitForPanel();
        RewardMultiplierController& button = multiplier();
        EXPECT_EQ(button.multiplierText->text, "x" + std::to_string(c.multiplier));
        EXPECT_EQ(button.rewardText->text, "+" + std::to_string(127 * c.multiplier));
        EXPECT_EQ(button.GetCurrency(), 127 * c.multiplier);
        // Only red and green are compared, which is enough for the check to tell the middle colour
        // apart here.
        const bool medium = button.multiplierImage->color.r == button.middleMultiplierColor.r &&
                            button.multiplierImage->color.g == button.middleMultiplierColor.g;
        const bool large =
            button.coinsMountain->activeSelf() && button.shynny->activeSelf() && !button.coins->activeSelf();
        // Large is asked first, so a button with the coin mountain out counts as large whatever
        // its colour.
        const std::string look = large ? "large" : medium ? "medium" : "authored";
        EXPECT_EQ(look, c.look);
        if (c.multiplier == 4) {
            EXPECT_EQ(button.multiplierShadow->color.g, button.middleMutliplierShadowColor.g);
            EXPECT_EQ(button.videoIcon->color.g, button.middleMultiplierColor.g);
        } else if (c.multiplier < 4) {
            EXPECT_EQ(button.multiplierImage->color.r, authored.r);
        } else {
            EXPECT_TRUE(button.multiplierText->outline);
            EXPECT_EQ(button.multiplierImage->sprite, button.multiplySprite);
        }
    }
}

TEST_F(ResultScreens, TheMultiplierButtonScalesInAndThenBeatsEveryPeriod) {
    WinAndWaitForPanel();
    engine::Transform& button = multiplier().transform();
    test.Advance(0.35f);
    EXPECT_NEAR(button.localScale().x, 1, 1e-3f) << "scaled in";
    float lowest = 1;
    // The scale is sampled after each frame and the smallest kept, so the exact moment of the beat
    // need not be known. The tolerance of 0.03 allows for the lowest point falling between two
    // frames.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        test.Step();
        lowest = std::min(lowest, button.localScale().x);
    }
    EXPECT_NEAR(lowest, multiplier().middleHeartBeatSize, 0.03f) << "a beat dips to the middle size";
    EXPECT_NEAR(button.localScale().x, 1, 1e-3f) << "and comes back";
}

// Watched: one video however often it is pressed, and the multiplied reward. Skipped: nothing paid, the
// button still answers, and the plain reward is still there.
TEST_F(ResultScreens, TheMultipliedRewardPaysOnlyAfterAWatchedVideoAndASkippedOneLeavesBothButtons) {
    using Mode = SimulatedAdNetwork::Mode;
    for (const Mode mode : {Mode::Watch, Mode::Skip}) {
        SCOPED_TRACE(mode == Mode::Watch ? "watched" : "skipped");
        SetUp();
        // Chosen after SetUp, since that resets the network.
        SimulatedAdNetwork::SetMode(mode);
        const int before = Coins();
        WinAndWaitForPanel();
        // Gives the button time to finish scaling in before it is pressed.
        test.Advance(0.4f);
        Tap("Reward Multiplier Button");
        // Pressed again while the first video is pending; the count of one rewarded video below
        // shows that this press asked for no other.
        Tap("Reward Multiplier Button");
        EXPECT_TRUE(multiplier().WaitingForVideo());
        test.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.3f);
        EXPECT_EQ(SimulatedAdNetwork::shown().rewarded, 1);
        EXPECT_FALSE(multiplier().WaitingForVideo());
        if (mode == Mode::Watch) {
            EXPECT_TRUE(screens().claimStarted());
            // Long enough for the coins to land but shorter than the two seconds after which the
            // level is left.
            test.Advance(1.2f);
            EXPECT_EQ(Coins() - before, 60);
            continue;
        }
        EXPECT_FALSE(screens().claimStarted());
        EXPECT_TRUE(multiplier().GetComponent<engine::Button>()->IsInteractable());
        Tap("Reward Multiplier Button");
        EXPECT_TRUE(multiplier().WaitingForVideo()) << "a skipped video can be tried again";
        // This second video is skipped too, so the wait uses the skip time. It must be over, and
        // the plain button's 3 s delay with it, before the reward can be tapped.
        test.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::skipSeconds + 0.3f);
        Tap("Reward Button");
        ASSERT_TRUE(screens().claimStarted());
        test.Advance(1.2f);
        EXPECT_EQ(Coins() - before, 20);
    }
}

TEST_F(ResultScreens, WithNoVideoReadyTheMultiplierShowsItsLoaderAndAPressWaitsForNothing) {
    // Set before the panel appears, so the multiplier button finds no video from the start.
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::None);
    WinAndWaitForPanel();
    EXPECT_TRUE(multiplier().loaderIcon->gameObject().activeSelf());
    test.Advance(0.4f);
    Tap("Reward Multiplier Button");
    EXPECT_FALSE(multiplier().WaitingForVideo());
    // Carries the plain button past its 3 s delay, so the player without a video still gets a
    // reward.
    test.Advance(3);
    Tap("Reward Button");
    EXPECT_TRUE(screens().claimStarted());
}

// Retry passes the interstitial opportunity and plays the level again; restart sends its event and plays
// it again at once.
TEST_F(ResultScreens, TheLosePanelRetriesThroughTheInterstitialOpportunityOrRestartsAtOnce) {
    for (const char* control : {"Retry Button", "Lose Restart Button"}) {
        SCOPED_TRACE(control);
        SetUp();
        manager().EndGame(false);
        // The lose panel comes with the results at 0.5 s, without the extra second the win panel
        // takes.
        test.Advance(0.55f);
        ASSERT_TRUE(Active(screens().loseResultsPanel));
        EXPECT_FALSE(Active(screens().winResultsPanel));
        const float authored = screens().loseHeader->anchoredPosition.y;
        test.Advance(0.5f);
        // Positions grow upwards, so a smaller y later on means that the header has moved down.
        EXPECT_LT(screens().loseHeader->anchoredPosition.y, authored) << "the header slid down from above";
        // Emptied just before the tap, so a message found afterwards was caused by this control.
        engine::Log::Clear();
        const int loads = Loads();
        Tap(control);
        Frames(2);
        EXPECT_EQ(Loads(), loads + 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::CURRENT_FAKE_LEVEL), 1);
        const bool retry = std::string(control) == "Retry Button";
        EXPECT_EQ(engine::Log::Contains("Checking if interstitial needed"), retry);
        EXPECT_EQ(Events("OnRestartLevel:Level_1_r0"), retry ? 0 : 1);
    }
}

TEST_F(ResultScreens, AWinAndALossInOneFrameShowOnlyTheFirstResult) {
    // Called directly, with no frame in between, so the second call arrives before the first
    // result has been shown.
    screens().ShowResultsPanel(true);
    screens().ShowResultsPanel(false);
    test.Advance(1.1f);
    EXPECT_TRUE(Active(screens().winResultsPanel));
    EXPECT_FALSE(Active(screens().loseResultsPanel));
}

TEST_F(ResultScreens, ThreeKeysOpenTheChestRoomBeforeTheWinPanelAndTheKeyPanelIsRebuilt) {
    for (const int keys : {2, 3}) {
        SCOPED_TRACE(keys);
        SetUp();
        auto& fakes = *engine::GameObject::Create("Fakes")->AddComponent<FakeWinCollaborators>();
        // The fakes go in after SetUp, which loads a new scene, and before the level ends, when
        // the win sequence asks for them.
        manager().chestSystem = &fakes;
        manager().keyPanelController = &fakes;
        engine::PlayerPrefs::SetInt("CurrentKeys", keys);
        manager().EndGame(true);
        test.Advance(1.6f);
        EXPECT_EQ(fakes.opened, keys >= 3 ? 1 : 0);
        EXPECT_EQ(Active(screens().winResultsPanel), keys < 3);
        // With two keys the room was not opened and closeRoom is empty; calling an empty
        // std::function throws.
        if (keys < 3) continue;
        fakes.closeRoom();
        fakes.closeRoom();  // a room that says it closed twice opens one panel
        EXPECT_EQ(fakes.keysSet, 1);
        test.Advance(1.1f);
        EXPECT_TRUE(Active(screens().winResultsPanel));
    }
}

TEST_F(ResultScreens, AFullUnlockBarTakesThePlaceOfTheRewardButtonsAndTheHeaderWaitsForItsFill) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "not full");
        SetUp();
        auto& fakes = *engine::GameObject::Create("Fakes")->AddComponent<FakeWinCollaborators>();
        fakes.progressFull = full;
        screens().keepOrLooseController = &fakes;
        // SetUp switches this off for the other tests; here the bar is the subject, so it goes
        // back on before the win.
        manager().currentLevel->isKeepLoseLevel = true;
        WinAndWaitForPanel();
        EXPECT_EQ(fakes.progressShown, 1);
        EXPECT_EQ(Active(screens().rewardMultiplierButton), !full);
        EXPECT_EQ(Active(screens().rewardButton), !full);
        // Checked for both cases: the header waits for the fill whether or not the bar gets full.
        EXPECT_FALSE(Active(&screens().winHeader->gameObject())) << "the fill is still running";
        fakes.fillDone = true;
        Frames(2);
        EXPECT_TRUE(Active(&screens().winHeader->gameObject()));
    }
}

// Only a special level's win offers the sale, and taking the reward takes it away. Clients bid in turn, no
// more than three; the bid taken is paid and the next level starts without the creature (it was sold).
TEST_F(ResultScreens, ASpecialLevelsCreatureIsSoldToTheClientWhoseBidIsTakenInsteadOfTheReward) {
    struct Case {
        const char* name;
        LevelKind kind;
        bool offered;
    };
    for (const Case& c : {Case{"normal", LevelKind::NORMAL, false}, Case{"bonus", LevelKind::BONUS, false},
                          Case{"boss", LevelKind::BOSS, false}, Case{"special", LevelKind::SPECIAL, true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        manager().currentLevel->kind = c.kind;
        WinAndWaitForPanel();
        EXPECT_EQ(Active(screens().sellButton), c.offered);
    }
    // Goes on with the scene of the last case, the special level, so its order in the table
    // matters. The wait takes the plain reward past its 3 s delay.
    test.Advance(3.1f);
    Tap("Reward Button");
    ASSERT_TRUE(screens().claimStarted());
    EXPECT_FALSE(Active(screens().sellButton)) << "the reward is taken";

    SetUp();
    manager().currentLevel->kind = LevelKind::SPECIAL;
    WinAndWaitForPanel();
    test.Advance(0.6f);  // the buttons slide in
    Tap("Sell Button");
    test.Advance(0.2f);
    engine::GameObject* panel = engine::GameObject::Find("Sell Offer");
    ASSERT_TRUE(panel);
    const OffersManager& offers = *panel->GetComponent<OffersManager>();
    const auto label = [](const engine::Ref<engine::Text>& text) { return text->text; };
    EXPECT_EQ(label(offers.clientNumberLabel), "Client 1/3");
    // From client 1, two presses reach client 3; the third must change nothing.
    for (int press = 0; press < 3; ++press) Tap("Next Offer Button");
    EXPECT_EQ(label(offers.clientNumberLabel), "Client 3/3") << "no more clients than three";
    EXPECT_FALSE(offers.nextOfferButton->interactable);
    EXPECT_EQ(label(offers.offerAmountLabel), "$" + std::to_string(offers.currentOffer));
    // Copied out now, because accepting loads the next level and the offer panel goes with the old
    // scene.
    const int bid = offers.currentOffer;
    const int loads = Loads();
    Tap("Accept Offer Button");
    // The sale leaves at once, without the two seconds a coin claim takes.
    test.Advance(0.3f);
    EXPECT_EQ(Coins() - start, bid);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::CURRENT_FAKE_LEVEL), 2);
    EXPECT_FALSE(CharacterManager::previousDefender) << "a sold creature is not kept";
}

TEST_F(ResultScreens, TheCoverLiftsAtTheStartAndTheLeavingFadeCallsItsCallbackOnce) {
    engine::Image& cover = *screens().loadingScreen;
    test.Advance(0.7f);
    EXPECT_FALSE(cover.gameObject().activeSelf()) << "lifted off the new level";
    int calls = 0;
    screens().FadeInBGScreen([&calls] { ++calls; });
    EXPECT_TRUE(cover.gameObject().activeSelf());
    // The fade starts from fully clear, so the cover does not flash up when it is switched on.
    EXPECT_EQ(cover.color.a, 0);
    test.Advance(0.2f);
    EXPECT_EQ(calls, 0);
    // The callback has to come between 0.2 s and 0.45 s, once the cover is fully opaque.
    test.Advance(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(cover.color.a, 1, 1e-4f);
    screens().FadeInBGScreen(nullptr);  // only fades
    test.Advance(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ResultScreens, LeavingTwiceLeavesOnce) {
    WinAndWaitForPanel();
    const int loads = Loads();
    screens().OnNextGame();
    screens().OnNextGame();
    // The way out that skips the interstitial shares the same guard: three requests in all, one
    // load.
    screens().OnNextGameBypassInterstitial();
    test.Advance(0.6f);
    EXPECT_EQ(Loads(), loads + 1);
    Frames(3);
    EXPECT_EQ(Loads(), loads + 1);
}

// Slid in clear of the banner: a banner that comes once the panel is in place moves it up within 0.15 s;
// one that comes during the slide leaves the slide's target as it was. Each in a world of its own: a
// banner, once up, stays.
class SlidingPanel : public ResultScreens {
protected:
    float EndAfterBannerAt(float bannerAfterSeconds) {
        engine::GameObject& panel =
            widgets::Rect(*screens().screenRoot, "Sliding", {0.5f, 0.5f}, {0, 0}, {200, 200}).gameObject();
        // Kept inactive while the slide is set up, so that activating it starts the animation with
        // these values and not with the defaults.
        panel.SetActive(false);
        auto& slide = *panel.AddComponent<ShowUpAnimation>();
        slide.initialPosition = {0, -1500};
        slide.finalPosition = {0, -300};
        slide.finalPositionWithBanner = {0, -120};
        slide.animTime = 0.5f;
        int completed = 0;
        const engine::Connection done = slide.OnAnimationComplete.AddListener([&completed] { ++completed; });
        panel.SetActive(true);
        // The panel must be at its starting place on activation, before a frame has run, or it
        // would show for a moment at the wrong spot.
        EXPECT_EQ(slide.selfRect->anchoredPosition.y, -1500);
        test.Advance(bannerAfterSeconds);
        ServicesManager::get()->adsManager->ShowBannerIfNeeded(5);
        Frames(2);
        EXPECT_TRUE(SimulatedAdNetwork::bannerShowing());
        // Covers both callers: it finishes a slide still under way (0.1 + 0.6 s is more than 0.5
        // s) and outlasts the 0.15 s shift of one already in place.
        test.Advance(0.6f);
        // Exactly one: the shift for the banner does not report completion a second time.
        EXPECT_EQ(completed, 1);
        return slide.selfRect->anchoredPosition.y;
    }
};

TEST_F(SlidingPanel, ABannerThatComesAfterTheSlideMovesThePanelClearOfIt) {
    EXPECT_NEAR(EndAfterBannerAt(0.6f), -120, 1e-3f);
}

TEST_F(SlidingPanel, ABannerThatComesDuringTheSlideLeavesItsTarget) {
    EXPECT_NEAR(EndAfterBannerAt(0.1f), -300, 1e-3f);
}

TEST_F(ResultScreens, ALoseButtonGrowsUnderTheFingerAndShrinksBackUnlessItsAnimationIsOff) {
    manager().EndGame(false);
    test.Advance(1.2f);
    engine::GameObject& retry = *engine::GameObject::Find("Retry Button");
    auto& animation = *retry.GetComponent<ButtonAnimation>();
    const float authored = retry.transform().localScale().x;
    // Measured before the button grows and used for both presses, so they land on the same point.
    const engine::Vector2 at = CentreOf("Retry Button");
    Press(at);
    test.Advance(0.3f);
    EXPECT_NEAR(retry.transform().localScale().x, authored + ButtonAnimation::kGrowth, 1e-3f);
    // Switched off with the finger still down, so the shrinking cannot come from the release.
    animation.EnableAnimation(false, true);
    test.Advance(0.3f);
    EXPECT_NEAR(retry.transform().localScale().x, authored, 1e-3f) << "switched off, it went back";
    // A release over the button would count as a click and start the level again, which would
    // destroy the button under test.
    engine::Input::queue().ReleaseButton(at + engine::Vector2(0, 600));  // let go elsewhere: no click
    Frames(2);
    Press(at);
    test.Advance(0.3f);
    EXPECT_NEAR(retry.transform().localScale().x, authored, 1e-3f) << "no growth while off";
}

}  // namespace
}  // namespace game
