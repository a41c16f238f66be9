/*
 * Checks the hidden developer panel in the real game scene: the taps in the corner that open it,
 * its absence from player builds, and what its buttons do to the level, the shop items, the
 * rigging mode, the chest room and the joystick. Most tests load level 3, open the panel with a
 * run of quick taps, press a button by name and then read the game's own objects. While the panel
 * is open the time scale is 0, and actions that leave it must set it back to 1. The build flag,
 * the time scale and the draw mode are static, so they outlive a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/drawing/DrawScreenFixture.h"
#include "engine/ui/Image.h"
#include "game/drawing/DrawManager.h"
#include "game/rewards/ChestSystem.h"
#include "game/rewards/ShopButton.h"
#include "game/rewards/WeaponButton.h"
#include "game/screens/DeveloperPanel.h"
#include "game/screens/QuenbyJoystick.h"
#include "game/screens/UIManager.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using engine::Vector2;

constexpr Vector2 kCorner{20, 1900};      // screen pixels, bottom-left origin: the top-left corner
// At the same height as the corner, so only the horizontal distance makes this tap miss.
constexpr Vector2 kElsewhere{540, 1900};  // the top of the screen, beside the corner

// The real game scene, in a development build unless a test says otherwise.
class DeveloperPanelTest : public DrawScreenTest {
protected:
    void SetUp() override {
        // Set before the base class sets up, so that whatever is built from there on sees a
        // development build.
        engine::Application::SetDevelopmentBuild(true);
        DrawScreenTest::SetUp();
    }
    void TearDown() override {
        engine::Application::SetDevelopmentBuild(false);
        // A test that ends with the panel open leaves time standing still, which would freeze the
        // next test.
        engine::Time::SetTimeScale(1);
    }
    static bool PanelOpen() { return engine::GameObject::Find("Developer Panel") != nullptr; }
    void TapCorner(int times) {
        for (int i = 0; i < times; ++i) Tap(kCorner);
    }
    // Usable only when the game is ready to take the corner taps. The fatal check leaves just this
    // helper, so the calling test goes on after a failure.
    void OpenPanel() {
        TapCorner(DeveloperPanel::kTaps);
        ASSERT_TRUE(PanelOpen());
    }
    static QuenbyJoystick& joystick() { return *GameManager::get()->bJoystick; }
};

// One run of taps and whether it should open the panel. The test waits secondsBetween after each
// tap, except that a pauseAfterFirst above 0 replaces the wait after the first one.
struct GestureCase {
    const char* name;
    std::vector<Vector2> taps;
    float secondsBetween;
    bool opens;
    // Stands last and has a default, so the cases without a long pause can leave it out.
    float pauseAfterFirst = 0;  // seconds
};

class DeveloperGesture : public DeveloperPanelTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(DeveloperGesture, OpensOnlyOnFiveQuickTapsInTheCorner) {
    const GestureCase c = GetParam();
    LoadLevel(3);
    for (size_t i = 0; i < c.taps.size(); ++i) {
        Tap(c.taps[i]);
        // The wait also follows the last tap, which gives the panel time to appear before it is
        // looked for.
        test.Advance(i == 0 && c.pauseAfterFirst > 0 ? c.pauseAfterFirst : c.secondsBetween);
    }
    EXPECT_EQ(PanelOpen(), c.opens);
    EXPECT_EQ(engine::Time::timeScale() == 0, c.opens) << "the level stands still only under the panel";
    // The corner takes its taps: the draw screen under it has not started.
    if (std::all_of(c.taps.begin(), c.taps.end(), [](Vector2 at) { return at == kCorner; })) {
        // Cases with a tap elsewhere are left out, since that tap may reach the draw screen and
        // start it.
        EXPECT_TRUE(engine::GameObject::Find("Tap To Start"));
    }
}

// With 0.1 s between taps, the first and the fifth are 0.4 s apart and the panel opens. With 0.5 s
// the four gaps alone make 2 s, which is too slow. A tap elsewhere starts the count again, so the
// two corner taps after it are not enough. A tap followed by 2.5 s no longer counts: five more are
// needed, and four leave the panel closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeveloperGesture,
    ::testing::Values(GestureCase{"FiveQuickTaps", {kCorner, kCorner, kCorner, kCorner, kCorner}, 0.1f, true},
                      GestureCase{"FourTaps", {kCorner, kCorner, kCorner, kCorner}, 0.1f, false},
                      GestureCase{"FiveTapsOverMoreThanTwoSeconds",
                                  {kCorner, kCorner, kCorner, kCorner, kCorner},
                                  0.5f,
                                  false},
                      GestureCase{"ATapElsewhereBreaksTheRun",
                                  {kCorner, kCorner, kCorner, kElsewhere, kCorner, kCorner},
                                  0.1f,
                                  false},
                      GestureCase{"OneTapLongAgoThenFiveQuickTaps",
                                  {kCorner, kCorner, kCorner, kCorner, kCorner, kCorner},
                                  0.1f,
                                  true,
                                  2.5f},
                      GestureCase{"OneTapLongAgoThenFourQuickTaps",
                                  {kCorner, kCorner, kCorner, kCorner, kCorner},
                                  0.1f,
                                  false,
                                  2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds its own world instead of using the fixture, whose set-up would switch the development
// build on before the scene is loaded.
TEST(DeveloperPanelBuild, APlayerBuildHasNoPanelAndTheCornerTapsReachTheGame) {
    engine::Application::SetDevelopmentBuild(false);
    TestWorld test;
    RegisterScenes(test.world());
    ASSERT_TRUE(test.world().scenes().LoadSceneNow(GAME_SCENE));
    test.Step();
    EXPECT_EQ(engine::GameObject::Find("Developer Canvas"), nullptr);
    for (int i = 0; i < DeveloperPanel::kTaps; ++i) {
        // Press and release go into separate steps, so the game sees the button down in one frame
        // and up in a later one.
        engine::Input::queue().PressButton(kCorner);
        test.Step();
        engine::Input::queue().ReleaseButton(kCorner);
        test.Step();
    }
    EXPECT_EQ(engine::GameObject::Find("Developer Panel"), nullptr);
    EXPECT_FALSE(engine::Log::Contains("Developer panel opened"));
    EXPECT_EQ(engine::GameObject::Find("Tap To Start"), nullptr) << "the first tap started the draw screen";
}

// Built into a scene of a player build by mistake, the panel still never opens.
TEST_F(DeveloperPanelTest, APanelInAPlayerBuildNeverOpens) {
    // The level is loaded while the build still counts as a development build. Only the stray
    // panel below wakes up with the flag off.
    LoadLevel(3);
    engine::Application::SetDevelopmentBuild(false);
    engine::GameObject& object =
        *engine::GameObject::Create("Stray Panel", *GameManager::get()->gameObject().scene());
    engine::GameObject& overlay = *engine::GameObject::Create("Stray Overlay", *object.scene());
    overlay.transform().SetParent(&object.transform(), false);
    overlay.SetActive(false);
    engine::GameObject& template_ = *engine::GameObject::Create("Stray Holder", *object.scene());
    // Switched off before the component is added, so the panel does not wake up until its overlay
    // is assigned and its parent is set.
    template_.SetActive(false);
    auto& stray = *template_.AddComponent<DeveloperPanel>();
    stray.panel = &overlay;
    template_.transform().SetParent(&object.transform(), false);
    template_.SetActive(true);  // wakes up in a player build
    Frames(2);
    TapCorner(DeveloperPanel::kTaps);
    EXPECT_FALSE(overlay.activeSelf());
    // Calls Open() directly, without any taps: the refusal must sit in the panel itself and not
    // just in the counting of taps.
    stray.Open();
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DeveloperPanelTest, NextAndPreviousMoveTheLevelAndLetTimeRunAgain) {
    LoadLevel(3);
    OpenPanel();
    EXPECT_EQ(engine::GameObject::Find("Level")->GetComponent<engine::Text>()->text, "Level 3");
    // Taken after the panel is open, so that the difference counts the button's load alone. More
    // than one load per press would fail the check.
    const int loads = test.world().scenes().loadCount();
    Tap("Dev Next Level");
    Frames(2);
    EXPECT_EQ(test.world().scenes().loadCount(), loads + 1);
    EXPECT_EQ(GameManager::get()->CurrentFakeLevelIndex(), 4);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PanelOpen());
    // The load brought a new scene with a closed panel, so it has to be opened again before the
    // second button can be tapped.
    OpenPanel();
    Tap("Dev Previous Level");
    Frames(2);
    EXPECT_EQ(GameManager::get()->CurrentFakeLevelIndex(), 3);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The palettes show every item unlocked at once, without waiting for the next scene: no lock, no price, the
// weapon pictures in colour and the colours the column hid while locked back in it.
TEST_F(DeveloperPanelTest, UnlockEveryItemClearsTheLockOfEveryShopButtonAndThePalettesShowIt) {
    LoadLevel(3);
    std::vector<ShopButton*> buttons;
    // Gathers the shop buttons of all live scenes, those on hidden objects included. The pointers
    // belong to the loaded scene, so it has to run again after a load.
    const auto collect = [&] {
        buttons.clear();
        test.world().scenes().ForEachLiveScene([&](engine::Scene& scene) {
            for (const auto& object : scene.objects()) object->GetComponents(buttons);
        });
    };
    collect();
    ASSERT_GT(buttons.size(), 4u) << "the weapon row and the colour column";
    // Writes the locks straight into the store, under the same key that the check below reads.
    // Color_Black is left as it is.
    for (ShopButton* button : buttons)
        if (button->itemName != "Color_Black") PlayerPrefs::SetInt("IsItemLocked" + button->itemName, 1);
    LoadLevel(3);  // the palettes start with everything locked
    Tap("Tap To Start");
    collect();
    // This count and the next are preconditions. Without hidden and locked buttons at the start,
    // the checks after the unlock would pass without proving anything.
    const auto hidden = std::count_if(buttons.begin(), buttons.end(),
                                      [](ShopButton* b) { return !b->gameObject().activeSelf(); });
    ASSERT_GT(hidden, 0) << "locked colours of other features are hidden";
    const auto locked = std::count_if(buttons.begin(), buttons.end(), [](ShopButton* b) { return b->isLocked; });
    ASSERT_GT(locked, 4);
    OpenPanel();
    Tap("Dev Unlock Items");
    // Goes through the pointers gathered before the tap. That works only because the unlock
    // changes the buttons in place and does not load the scene again.
    for (ShopButton* button : buttons) {
        SCOPED_TRACE(button->itemName);
        EXPECT_EQ(PlayerPrefs::GetInt("IsItemLocked" + button->itemName, 1), 0);
        EXPECT_FALSE(button->isLocked);
        EXPECT_TRUE(button->gameObject().activeSelf());
        // Not each button has a lock picture or a price, so both are checked only where they
        // exist.
        if (button->lockImage) EXPECT_FALSE(button->lockImage->activeSelf());
        if (button->priceText) EXPECT_FALSE(button->priceText->gameObject().activeSelf());
        if (dynamic_cast<WeaponButton*>(button)) {
            const auto* picture =
                button->transform().GetChild(0)->gameObject().GetComponentInChildren<engine::Image>(true);
            if (picture) EXPECT_EQ(picture->color, engine::Color::White());
        }
    }
    // The number covers all the buttons found, including any that were unlocked before the tap.
    EXPECT_EQ(engine::GameObject::Find("Status")->GetComponent<engine::Text>()->text,
              std::to_string(buttons.size()) + " items unlocked");
}

// The rigging mode switches between automatic and markers, and says which it is.
TEST_F(DeveloperPanelTest, TheDrawModeTakesTurnsBetweenAutomaticRiggingAndMarkers) {
    LoadLevel(3);
    // Static, so it is put in a known state before the panel opens and shows its text.
    DrawManager::currentDrawMode = DrawMode::FREE;
    OpenPanel();
    // Looks the label up on each call, so it returns the text of that moment and not an earlier
    // one.
    const auto modeText = [] { return engine::GameObject::Find("Draw Mode")->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(modeText(), "Rigging: automatic");
    Tap("Dev Draw Mode");
    EXPECT_EQ(DrawManager::currentDrawMode, DrawMode::RIGGING);
    EXPECT_EQ(modeText(), "Rigging: markers");
    Tap("Dev Draw Mode");
    EXPECT_EQ(DrawManager::currentDrawMode, DrawMode::FREE);
    EXPECT_EQ(modeText(), "Rigging: automatic");
}

// The basic chest room is asked for by its switch: the level starts again with the room open over it, and
// only that once.
TEST_F(DeveloperPanelTest, TheChestRoomButtonPlaysTheLevelAgainWithTheBasicChestRoomOpenOnce) {
    LoadLevel(3);
    // A static that outlives the scene, reset so that a level played by an earlier test has no say
    // in whether the room opens.
    ChestSystem::lastLevelIndexPlayed = -1;
    EXPECT_FALSE(engine::GameObject::Find("Basic Chest Screen")) << "not part of a level's start";
    OpenPanel();
    Tap("Dev Chest Room");
    Frames(3);
    EXPECT_EQ(GameManager::get()->CurrentFakeLevelIndex(), 3);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(engine::GameObject::Find("Basic Chest Screen")) << "open at the level's start";
    // The free chest, then the way out.
    Tap("Chests");  // the middle one
    test.Advance(1);
    EXPECT_TRUE(engine::GameObject::Find("Reward")) << "the chest opened";
    Tap("Close Button");
    EXPECT_FALSE(engine::GameObject::Find("Basic Chest Screen"));
    // A plain load of the same level must not open the room again, which shows that the request
    // was spent by the first one.
    LoadLevel(3);
    EXPECT_FALSE(engine::GameObject::Find("Basic Chest Screen")) << "the switch was used up";
}

TEST_F(DeveloperPanelTest, TheJoystickHoldTimeStepsStaysInRangeAndHoldsInTheNextScene) {
    LoadLevel(3);
    OpenPanel();
    const float start = joystick().GetHoldTime();
    Tap("Dev Hold Longer");
    Tap("Dev Hold Longer");
    EXPECT_NEAR(joystick().GetHoldTime(), start + 2 * DeveloperPanel::kHoldStep, 1e-4f);
    // The start value plus two steps, written with two decimals.
    EXPECT_EQ(engine::GameObject::Find("Hold Time")->GetComponent<engine::Text>()->text,
              "Joystick hold 0.30 s");
    // Thirty taps are more than enough to reach the upper limit. Without the limit the value would
    // run past it.
    for (int i = 0; i < 30; ++i) Tap("Dev Hold Longer");
    EXPECT_FLOAT_EQ(joystick().GetHoldTime(), DeveloperPanel::kLongestHold);
    // The same number of taps the other way ends at exactly 0 and never below it.
    for (int i = 0; i < 30; ++i) Tap("Dev Hold Shorter");
    EXPECT_FLOAT_EQ(joystick().GetHoldTime(), 0);
    // One step up from 0, so the value expected after the next load is exactly one kHoldStep.
    Tap("Dev Hold Longer");
    Tap("Dev Close");
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The load brings a new joystick, which joystick() looks up again. The hold time must
    // therefore be kept somewhere that outlives the scene.
    LoadLevel(3);
    EXPECT_NEAR(joystick().GetHoldTime(), DeveloperPanel::kHoldStep, 1e-4f) << "kept for the next scene";
}

}  // namespace
}  // namespace game
