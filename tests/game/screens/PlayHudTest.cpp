/*
 * Taps and drags through the play HUD to check what pausing and the tutorial hints do. The pause
 * tests drive PauseControl and judge it by the global time scale, the button icons and the active
 * state of the panel and the restart button. The hint tests step frames by hand, because hints
 * grow, linger or vanish with time and depend on being asked for again. Widgets are reached
 * through `hud` and the state of the level through `manager()`, both of which the PlayTest fixture
 * provides.
 */
#include <gtest/gtest.h>

#include "game/creature/PlayFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/PauseControl.h"
#include "game/screens/PlayHints.h"
#include "game/screens/QuenbyJoystick.h"

using engine::Vector2;

namespace {

class PauseTest : public PlayTest {
protected:
    // The control is shown and given one frame before a test taps it, because each tap is aimed at
    // the position the button has by then.
    void SetUp() override {
        PlayTest::SetUp();
        hud.pause->Show(true);
        test.Step();
    }
    // The time scale is global, so a test that ends paused would otherwise leave the next one
    // standing still.
    void TearDown() override { engine::Time::SetTimeScale(1); }
    // The place comes from the RectTransform and not from the image, so the same tap also resumes
    // while the pauseButton image is disabled and the play icon shows instead.
    void TapPause() {
        const Vector2 at = hud.pause->pauseButton->gameObject().GetComponent<engine::RectTransform>()->position();
        Press(at);
        Release(at);
    }
    // Read from the clock and not from the control: a scale of 4 counts as running just as the
    // original speed does.
    bool Paused() const { return engine::Time::timeScale() == 0; }
    bool RestartShown() const { return hud.pause->hudRestartButton->activeSelf(); }
    bool PanelShown() const { return hud.pause->pausePanel->activeSelf(); }
    void Tap(const engine::GameObject& widget) {
        const Vector2 at = widget.GetComponent<engine::RectTransform>()->position();
        Press(at);
        Release(at);
    }
};

TEST_F(PauseTest, TheButtonStopsAndRestartsTimeAndShowsRestartOnlyWhilePaused) {
    TapPause();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(hud.pause->pauseButtonPlayIcon->enabled());
    EXPECT_FALSE(hud.pause->pauseButton->enabled());
    EXPECT_TRUE(RestartShown());
    EXPECT_TRUE(PanelShown());
    TapPause();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), manager().originalTimeScale);
    EXPECT_FALSE(hud.pause->pauseButtonPlayIcon->enabled());
    EXPECT_TRUE(hud.pause->pauseButton->enabled());
    EXPECT_FALSE(RestartShown());
    EXPECT_FALSE(PanelShown());
}

TEST_F(PauseTest, WhilePausedTheFingerSteersNothingAndResumePlaysOn) {
    SendAndLand();
    Press(kCentre);
    DragTo(kCentre + Vector2(0, 200));
    ASSERT_TRUE(hud.joystick->dragging);
    // The first finger is still down here, so the pause itself has to end the drag and zero the
    // stick without waiting for a release.
    hud.pause->PauseGame();  // a second finger on the pause button
    test.Step();
    EXPECT_FALSE(hud.joystick->dragging) << "the held drag ended";
    EXPECT_EQ(hud.joystick->joystick->value(), Vector2(0, 0));
    // Lifting the old finger makes the press below a new touch that begins and ends while paused.
    Release(kCentre + Vector2(0, 200));

    Press(kCentre);
    DragTo(kCentre + Vector2(0, 300));
    EXPECT_FALSE(hud.joystick->dragging);
    EXPECT_EQ(hud.joystick->joystick->value(), Vector2(0, 0));
    Release(kCentre + Vector2(0, 300));

    // The button is looked up by its name under the panel, so renaming it or moving it to another
    // parent fails the assert.
    const engine::Transform* resume = hud.pause->pausePanel->transform().Find("Resume Button");
    ASSERT_NE(resume, nullptr);
    Tap(resume->gameObject());
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(PanelShown());
    Press(kCentre);
    EXPECT_TRUE(hud.joystick->dragging);
    Release(kCentre);
}

TEST_F(PauseTest, FromAnotherSpeedItRestoresTheOriginalInsteadOfPausing) {
    // Scale 4 is neither paused nor the original speed. The tap has to bring back the original,
    // and only a tap from there would pause.
    engine::Time::SetTimeScale(4);
    TapPause();
    EXPECT_EQ(engine::Time::timeScale(), manager().originalTimeScale);
}

TEST_F(PauseTest, PressedDuringTheCelebrationItIsIgnoredAndTheResultsAreNotHeld) {
    SendAndLand();
    manager().EndGame(true);
    TapPause();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(engine::Log::Contains("Pause ignored: the level has ended"));
    // If the ignored tap had stopped the clock after all, the results would not arrive within
    // these 0.6 seconds.
    test.Advance(0.6f);
    EXPECT_EQ(CountCalls("ShowResultsPanel(win)"), 1u);
}

TEST_F(PauseTest, TheRestartButtonShownWhilePausedReplaysTheLevelAtTheOriginalSpeed) {
    SendAndLand();
    TapPause();
    ASSERT_TRUE(RestartShown());
    // Counted before the tap, since setting up the level has already loaded scenes; only the
    // difference of one matters.
    const int loads = test.world().scenes().loadCount();
    const Vector2 at =
        hud.pause->hudRestartButton->GetComponent<engine::RectTransform>()->position();
    Press(at);
    Release(at);
    test.Step();
    EXPECT_EQ(test.world().scenes().loadCount(), loads + 1) << "the game scene was loaded again";
    EXPECT_FALSE(Paused());
    EXPECT_EQ(CountEvents("CustomEvent", "OnRestartLevel:Level_1_r0"), 1u);
}

TEST_F(PauseTest, HidingThePausedControlLetsTimeRunAgain) {
    TapPause();
    ASSERT_TRUE(Paused());
    hud.pause->Show(false);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(hud.pause->gameObject().activeSelf());
}

// Asks for the finger hint from its Update while `asking`, as a target near the creature does.
class HintAsker : public engine::Behaviour {
public:
    ENGINE_COMPONENT(HintAsker)
    void Update() override {
        // `hints` is still unset when the component is added and is assigned just after, hence the
        // check.
        if (asking && hints) hints->ActivateFingerTutorial();
    }
    engine::Ref<game::PlayHints> hints;
    bool asking = true;
};

TEST_F(PlayTest, TheFingerHintStaysOnExactlyWhileItIsAskedForEachFrame) {
    game::PlayHints& hints = *hud.hints;
    auto& asker = *engine::GameObject::Create("Asker")->AddComponent<HintAsker>();
    asker.hints = &hints;
    // One request is good for one frame, so the hint stays on over these five steps only because
    // the asker repeats it in each Update.
    for (int frame = 0; frame < 5; ++frame) {
        test.Step();
        EXPECT_TRUE(hints.fingerAnimation->activeSelf()) << frame;
    }
    asker.asking = false;
    test.Step();
    EXPECT_FALSE(hints.fingerAnimation->activeSelf()) << "one frame without a request";
    EXPECT_TRUE(hints.fingerTexTutorial->activeSelf()) << "the text stays until the results";
    hints.HideFingerText();
    test.Advance(0.35f);
    EXPECT_FALSE(hints.fingerTexTutorial->activeSelf());
}

// The movement hint comes with the landing while the levels are played for the first time, and the first
// steer takes it away; once the levels loop, a player knows how to move.
TEST_F(PlayTest, TheMovementHintComesWithTheLandingInTheFirstLoopAndGoesWithTheFirstSteer) {
    game::PlayHints& hints = *hud.hints;
    manager().levelLoop = 1;
    SendAndLand();
    EXPECT_FALSE(hints.movementTutorial->activeSelf()) << "not in a later loop";

    manager().levelLoop = 0;
    SendAndLand();
    EXPECT_TRUE(hints.movementTutorial->activeSelf());
    test.Advance(0.3f);  // it grows in
    EXPECT_NEAR(hints.movementTutorial->transform().localScale().x, hints.originalTutoScale.x, 1e-4f);
    Press(kCentre);
    DragTo(kCentre + engine::Vector2(0, 200));
    EXPECT_FALSE(hints.movementTutorial->activeSelf()) << "the first steer takes it away";
    Release(kCentre + engine::Vector2(0, 200));
}

TEST_F(PlayTest, TheMovementHintGrowsInWhenShownAndIgnoresARepeatedState) {
    game::PlayHints& hints = *hud.hints;
    hints.SetTutorialState(true);
    EXPECT_TRUE(hints.movementTutorial->activeSelf());
    // The growth starts from zero and is done within 0.3 seconds, as the landing test above shows.
    EXPECT_EQ(hints.movementTutorial->transform().localScale().x, 0.0f);
    test.Advance(0.15f);
    // Half of those 0.3 seconds have passed. A restart would put the scale back to 0, and the
    // check for more than 0.2 right below would fail.
    hints.SetTutorialState(true);  // no restart of the growth
    EXPECT_GT(hints.movementTutorial->transform().localScale().x, 0.2f);
    test.Advance(0.2f);
    EXPECT_NEAR(hints.movementTutorial->transform().localScale().x, hints.originalTutoScale.x, 1e-4f);
    hints.SetTutorialState(false);
    EXPECT_FALSE(hints.movementTutorial->activeSelf());
    EXPECT_FALSE(hints.tutorialShowing);
}

}  // namespace
