/*
 * Plays a creature's death through to its end: the save-me offer, then either a lost level or a
 * revival paid for by a video. A death makes the character manager raise onShowSaveMePopup, the
 * fixture passes that on to UIManager, and the popup starts its countdown. The simulated ad
 * network decides how a video ends, so its mode is chosen before the death, and time moves only
 * when a test steps or advances the world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/DbManager.h"
#include "game/combat/DefenderFixture.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/rewards/SaveMePopupController.h"
#include "game/screens/UIManager.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace game {
namespace {

// The creature in play with the services (the simulated ad network) and the save-me popup that the
// character manager brings up.
class SaveMeTest : public DefenderTest {
protected:
    void SetUp() override {
        // Services and ad network keep static state that outlives a test, so it is cleared here
        // and again in TearDown. A mode such as Skip would otherwise leak into the next test.
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
        DefenderTest::SetUp();
        engine::GameObject::Create("DbManager")->AddComponent<DbManager>();
        ServicesManager::Initialize();
        engine::GameObject& object = *engine::GameObject::Create("SaveMe Popup");
        // Kept off while it is wired up, and left off: the tests read activeSelf as the sign that
        // the offer is showing.
        object.SetActive(false);
        popup = object.AddComponent<SaveMePopupController>();
        engine::GameObject& label = *engine::GameObject::Create("Countdown");
        label.transform().SetParent(&object.transform(), false);
        popup->countdownText = label.AddComponent<engine::Text>();
        auto& screens = *engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        screens.saveMePopUp = &popup->gameObject();
        popup->screens = &screens;
        screens.gameManager = &manager();
        manager().characterManager = characters;  // the real one revives
        // The lambda refers to the component itself, not to a local of SetUp, so it stays valid
        // after SetUp returns. The connection is kept in the fixture for the whole test.
        showing = characters->onShowSaveMePopup.AddListener([&screens] { screens.ShowSaveMePopup(); });
        test.Step();
    }
    void TearDown() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
    }
    void Kill() { defender->DecreaseHealth(1000); }
    std::string Shown() const { return popup->countdownText->text; }
    // Time for a video to open and play to its reward, with a tenth of a second to spare so that
    // the result has arrived.
    float VideoSeconds() const { return SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::rewardedSeconds + 0.1f; }

    SaveMePopupController* popup = nullptr;
    engine::Connection showing;
};

TEST_F(SaveMeTest, TheCountdownShowsWholeSecondsLeftAndLosesTheLevelAtZero) {
    std::vector<int32_t> ticks;  // what the countdown's sound hears
    const engine::Connection ticking = popup->OnSecondShown.AddListener([&](int32_t s) { ticks.push_back(s); });
    Kill();
    ASSERT_TRUE(popup->gameObject().activeSelf()) << "offered on the first death with a video ready";
    EXPECT_FALSE(defender->gameObject().activeSelf());
    std::vector<std::string> shown;
    // Five seconds at sixty steps each, plus two spare. The limit makes a countdown that never
    // ends fail instead of hanging.
    for (int frame = 0; frame < 60 * 5 + 2 && !manager().GameEnded(); ++frame) {
        test.Step();
        // Keeps a text only when it changes, so some 300 frames shrink to one entry per number.
        if (shown.empty() || shown.back() != Shown()) shown.push_back(Shown());
    }
    // The text is first read after a step, when slightly less than 5 seconds remain and the whole
    // seconds are 4. The sound's listener was connected before the death, so it also hears the
    // opening 5.
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(ticks, (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(manager().GameEnded());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(CountEvents("LevelFailed"), 1u);
}

TEST_F(SaveMeTest, AWatchedVideoRevivesTheCreatureOnceAndASecondDeathLosesAtOnce) {
    Kill();
    test.Advance(1.2f);
    // Read before the video is asked for. About 1.2 of 5 seconds have gone, leaving some 3.8,
    // hence the bound of 3.5 below.
    const float left = popup->SecondsLeft();
    popup->OnViewVideoPress();
    EXPECT_FALSE(popup->CountingDown()) << "paused for the video";
    test.Advance(VideoSeconds());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_GT(left, 3.5f);
    // The revival comes a moment after the popup closes, so the creature is checked only after
    // this wait.
    test.Advance(0.6f);
    EXPECT_TRUE(defender->gameObject().activeSelf());
    EXPECT_EQ(defender->health, defender->maxHealth);
    EXPECT_FALSE(manager().GameEnded());
    const auto& events = BrannockSDK::Analytics::events();
    // The event name carries both the level number shown and the prefab index, and the count below
    // demands exactly one such event.
    const std::string expected = "OnSaveMe:Level_" + std::to_string(manager().CurrentFakeLevelIndex()) + "_r" +
                                 std::to_string(manager().CurrentLevelPrefabIndex());
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == expected; }), 1);

    test.Advance(1.0f);  // past the revive's grace second
    Kill();
    test.Step();
    EXPECT_TRUE(manager().GameEnded()) << "no second offer";
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(SaveMeTest, AFailedVideoResumesTheCountdownWhereItStopped) {
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::Skip);
    Kill();
    test.Advance(2.0f);
    const float left = popup->SecondsLeft();
    popup->OnViewVideoPress();
    test.Advance(SimulatedAdNetwork::openSeconds + SimulatedAdNetwork::skipSeconds + 0.1f);
    EXPECT_TRUE(popup->CountingDown());
    // The video took 1.5 s; only the tenth of a second after its failure counts.
    EXPECT_NEAR(popup->SecondsLeft(), left - 0.1f, 0.05f) << "the video's time does not count";
    EXPECT_FALSE(defender->gameObject().activeSelf());
    // About left - 0.1 seconds remain, so this runs roughly 0.2 past zero.
    test.Advance(left + 0.1f);
    EXPECT_TRUE(manager().GameEnded());
}

TEST_F(SaveMeTest, WithoutAVideoTheDeathLosesTheLevelAtOnce) {
    // Set before the death, because whether a video is ready decides if the offer is made at all.
    SimulatedAdNetwork::SetMode(SimulatedAdNetwork::Mode::None);
    Kill();
    test.Step();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(manager().GameEnded());
}

}  // namespace
}  // namespace game
