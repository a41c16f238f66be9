/*
 * Works the drawing screen mostly through taps and finger strokes and checks the phases, live
 * line, ink, body parts, log lines and analytics events that result. A test loads a level, taps to
 * start, then strokes between OnPanel positions given as fractions of the panel. While it is being
 * drawn a stroke is a line under the main camera; when it ends it either becomes a part in the
 * maker's list or is dropped. DrawManager::currentDrawMode, static and set by the tests after
 * loading, decides whether the rig button goes straight on to play or stops for markers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DrawScreenFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/ui/Image.h"
#include "game/creature/MonsterBodyPart.h"
#include "game/screens/UIManager.h"
#include "services/ServicesManager.h"

using game::DrawManager;
using game::GamePhase;

namespace {

// Returns the first direct child of the main camera that carries a line, or null when there is no
// camera or no such child. Null is therefore also how the tests see that a stroke's line object
// has gone.
engine::LineRenderer* LiveStroke() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    for (engine::Transform* child : camera->transform().children())
        if (auto* line = child->GetComponent<engine::LineRenderer>()) return line;
    return nullptr;
}

// Share of ink left as the gauge shows it: 1 is full and 0 is empty.
float InkFill() { return game::UIManager::get()->tintLimitFill->fillAmount(); }

}  // namespace

TEST_F(DrawScreenTest, TapToStartShowsTheZoneAndAStrokeFollowsTheFingerThenBecomesATubeThatSpendsInk) {
    LoadLevel();
    EXPECT_FALSE(Widget("Draw Panel")) << "hidden until the tap";
    Tap("Tap To Start");
    ASSERT_TRUE(Widget("Draw Panel"));
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::DRAW_CHARACTER);
    EXPECT_TRUE(engine::Log::Contains("Phase: DRAW_CHARACTER"));
    EXPECT_FLOAT_EQ(InkFill(), 1);

    // The press lays the first point and each of the ten moves adds one, so the line has i + 1
    // points after move i and the finished tube has 11.
    Press(OnPanel(0.3f, 0.5f));
    for (int i = 1; i <= 10; ++i) {
        MoveTo(OnPanel(0.3f + 0.04f * i, 0.5f));
        engine::LineRenderer* line = LiveStroke();
        ASSERT_TRUE(line) << "frame " << i;
        EXPECT_EQ(line->positionCount(), i + 1) << "one point per frame of movement";
        // The line's last point lies under the finger, at the drawing depth.
        const engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(line->WorldPoint(line->positionCount() - 1));
        const engine::Vector2 finger = OnPanel(0.3f + 0.04f * i, 0.5f);
        EXPECT_NEAR(screen.x, finger.x, 0.5f);
        EXPECT_NEAR(screen.y, finger.y, 0.5f);
        EXPECT_NEAR(screen.z, draw().drawLineDistance, 1e-3f);
    }
    const float used = draw().UsedInk();
    EXPECT_GT(used, 0);
    // The gauge shows the unused share of the limit: with a quarter of the ink spent it stands at
    // 0.75.
    EXPECT_NEAR(InkFill(), (draw().inkLimit - used) / draw().inkLimit, 1e-5f);
    Release(OnPanel(0.7f, 0.5f));

    EXPECT_FALSE(LiveStroke()) << "the line object goes when its tube is made";
    ASSERT_EQ(Parts(), 1u);
    const game::MonsterBodyPart& part = *maker().GetMonsterParts()->front();
    EXPECT_EQ(part.gameObject().name, "Body Part 0");
    EXPECT_EQ(part.GetComponent<engine::TubeMesh>()->points().size(), 11u);
    EXPECT_TRUE(draw().IsSomethingDrawn());
    // Ink is the drawn length in x and y times inkPerNode: 0.4 of the panel's width.
    const float widthWorld =
        std::abs(draw().DrawPosition(OnPanel(0.7f, 0.5f)).x - draw().DrawPosition(OnPanel(0.3f, 0.5f)).x);
    EXPECT_NEAR(used, widthWorld * draw().inkPerNode, 1e-3f);
}

TEST_F(DrawScreenTest, ButtonsThatNeedADrawingWaitForOneAndATapMakesNoPart) {
    LoadLevel();
    Tap("Tap To Start");
    Tap("Rig Button");
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::DRAW_CHARACTER) << "nothing drawn yet";
    Tap(OnPanel(0.5f, 0.5f));
    EXPECT_EQ(Parts(), 0u) << "a tap is a stroke of one point";
    EXPECT_FALSE(draw().IsSomethingDrawn());
    // Two points are discarded as a tap is; the third makes a part.
    for (const size_t points : {2u, 3u}) {
        Press(OnPanel(0.3f, 0.5f));
        // The release comes where the last move ended, so it adds no point of its own. For three
        // points the finger visits 0.3, 0.4 and 0.5 of the width.
        for (size_t i = 1; i < points; ++i) MoveTo(OnPanel(0.3f + 0.1f * static_cast<float>(i), 0.5f));
        ASSERT_TRUE(LiveStroke());
        EXPECT_EQ(LiveStroke()->positionCount(), points);
        Release(OnPanel(0.3f + 0.1f * static_cast<float>(points - 1), 0.5f));
        EXPECT_EQ(Parts(), points == 2 ? 0u : 1u) << points << " points";
        EXPECT_EQ(draw().IsSomethingDrawn(), points == 3) << points << " points";
    }
    // Takes away the part just made, so the checks that follow start again from an empty drawing.
    draw().OnEraseButtonPress();
    ASSERT_EQ(Parts(), 0u);
    Tap("Rig Button");
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::DRAW_CHARACTER);
    // These handlers are called directly, past the buttons, to show that they themselves refuse to
    // leave the drawing phase when nothing is drawn.
    draw().CreateCharacter();
    draw().OnDrawWeaponButtonPress();
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::DRAW_CHARACTER);
}

TEST_F(DrawScreenTest, AutomaticRiggingMovesStraightOnAndTimesEachPhase) {
    LoadLevel();
    StartAndDrawCreature();
    ASSERT_EQ(Parts(), 6u);
    // Event names carry the level counted from one, then a number counted from zero: level 1 gives
    // Level_001_r0, and LoadLevel(7) further down gives Level_007_r6. The stored last level is the
    // zero-based one.
    EXPECT_EQ(Events("UniqueStart_Level_001_r0"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DrawManager::LAST_LEVEL, -1), 0);
    ASSERT_TRUE(FindEvent("Level_001_r0"));
    EXPECT_EQ(FindEvent("Level_001_r0")->event, "LevelStarted");

    // In this mode one tap on the rig button runs through rigging and automatic rigging into play,
    // which the log lines below confirm phase by phase.
    DrawManager::currentDrawMode = game::DrawMode::FREE;
    Tap("Rig Button");
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::PLAYING) << "no weapon on this level";
    for (const char* line : {"Phase: RIGGING", "Phase: AUTORIG", "Autorigging", "Phase: PLAYING"})
        EXPECT_TRUE(engine::Log::Contains(line)) << line;
    // The absence of these lines shows that the automatic rigging found legs and both arms among
    // the six parts.
    EXPECT_FALSE(engine::Log::Contains("No Legs"));
    EXPECT_FALSE(engine::Log::Contains("No Right Arms"));
    EXPECT_FALSE(engine::Log::Contains("No Left Arms"));
    EXPECT_FALSE(Widget("Draw Panel")) << "the zone hides when the creature is sent";

    // Drawing was timed from the first stroke; rigging passed at once.
    const auto* drawing = FindEvent("GlobalTimeSpent:draw_character");
    ASSERT_TRUE(drawing);
    EXPECT_GT(drawing->value, 0.5);
    EXPECT_LT(drawing->value, 10);
    ASSERT_TRUE(FindEvent("TimeSpent:draw_character:Level_001_r0"));
    const auto* rigging = FindEvent("TimeSpent:rigging:Level_001_r0");
    ASSERT_TRUE(rigging);
    // Next to no time may be booked for rigging here, as the phase is entered and left within the
    // same tap.
    EXPECT_LT(rigging->value, 0.05);

    // A retry of the same template: started again, but not a new unique start.
    game::BrannockSDK::Analytics::ClearEvents();
    LoadLevel();
    Tap("Tap To Start");
    Stroke(0.4f, 0.5f, 0.6f, 0.5f);
    EXPECT_EQ(Events("Level_001_r0"), 1);
    EXPECT_EQ(Events("UniqueStart_Level_001_r0"), 0);
}

TEST_F(DrawScreenTest, WithAnalyticsOffTheStartEventsAreConsoleLines) {
    game::GameSettings& settings = game::ServicesManager::GameSettings();
    const bool was = settings.sendAnalyticsEvents;
    // The settings are shared and reached by reference, so the old value is put back as soon as
    // the stroke is done and later tests do not inherit the change.
    settings.sendAnalyticsEvents = false;
    LoadLevel(7);
    Tap("Tap To Start");
    Stroke(0.4f, 0.5f, 0.6f, 0.5f);
    settings.sendAnalyticsEvents = was;
    EXPECT_TRUE(engine::Log::Contains("<b>GA</b> UniqueStart_Level_007_r6"));
    EXPECT_TRUE(engine::Log::Contains("<b>[Tarn Events] </b>Start: Level_007_r6"));
    EXPECT_EQ(Events("UniqueStart_Level_007_r6"), 0);
    EXPECT_EQ(Events("Level_007_r6"), 0);
}

TEST_F(DrawScreenTest, ANewColourDrawsNearerTheCameraAndTheSameColourAgainDoesNot) {
    LoadLevel();
    Tap("Tap To Start");
    const engine::Transform& view = engine::Camera::main()->transform();
    // How much nearer the camera than the first strokes the next stroke starts.
    auto nearer = [&] {
        // The depth of the next stroke's start is measured along the camera's view and taken from
        // the base distance: 0 means on the first plane, and a positive result means nearer the
        // camera.
        return draw().drawLineDistance - view.InverseTransformPoint(draw().DrawPosition(OnPanel(0.5f, 0.5f))).z;
    };
    Tap("Color_Red");
    EXPECT_NEAR(nearer(), 0, 1e-4f) << "nothing drawn yet";
    Stroke(0.3f, 0.5f, 0.6f, 0.5f);
    Tap("Color_Blue");
    Tap("Color_Blue");
    // Changing from red to blue brings the next stroke 0.015 nearer, and the second tap on blue
    // adds nothing.
    EXPECT_NEAR(nearer(), 0.015f, 1e-4f);
    Tap("Color_Red");
    // Going back to red counts as another change, although nothing was drawn in blue: 0.015 +
    // 0.015 = 0.03.
    EXPECT_NEAR(nearer(), 0.03f, 1e-4f);
    Stroke(0.3f, 0.3f, 0.6f, 0.3f);
    ASSERT_EQ(Parts(), 2u);
    const auto& parts = *maker().GetMonsterParts();
    // The finished parts must keep the spacing that was measured before drawing, so the second one
    // lies 0.03 in front of the first.
    const float first = view.InverseTransformPoint(parts[0]->transform().position()).z;
    const float second = view.InverseTransformPoint(parts[1]->transform().position()).z;
    EXPECT_NEAR(first - second, 0.03f, 1e-4f);
    EXPECT_EQ(parts[1]->assignedColor, draw().SelectedColor());
}

TEST_F(DrawScreenTest, AStrokeEndsWhereTheFingerLeavesTheZoneOrTheWindow) {
    LoadLevel();
    Tap("Tap To Start");
    struct Case {
        const char* name;
        engine::Vector2 outside;
    };
    const Case cases[] = {
        {"over the colour column", CentreOf("Colors Palette")},
        {"past the window's edge", {-300, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same level and its parts add up, so each case compares with the
        // count before its own stroke.
        const size_t before = Parts();
        Press(OnPanel(0.5f, 0.5f));
        // Six moves of 0.07 lead from 0.5 to 0.08 of the width, still inside the panel. With the
        // press that makes the seven points expected of the tube.
        for (int i = 1; i <= 6; ++i) MoveTo(OnPanel(0.5f - 0.07f * i, 0.5f));
        MoveTo(c.outside);
        // Checked while the finger is still down, so it is the leaving and not the release that
        // ends the stroke.
        EXPECT_FALSE(draw().IsDrawing()) << "ended as the finger left";
        // Wandering about outside must neither lengthen the ended stroke nor begin another.
        for (int i = 0; i < 4; ++i) MoveTo(c.outside + engine::Vector2(10.0f * i, 0));
        Release(c.outside);
        ASSERT_EQ(Parts(), before + 1);
        const auto& tube = *maker().GetMonsterParts()->back()->GetComponent<engine::TubeMesh>();
        EXPECT_EQ(tube.points().size(), 7u) << "nothing of the way outside";
    }
}

TEST_F(DrawScreenTest, InkRunsOutMidStrokeAndEraseRefillsIt) {
    LoadLevel();
    Tap("Tap To Start");
    draw().inkLimit = 0.4f;  // about a quarter of the panel's width at inkPerNode 2
    Stroke(0.1f, 0.5f, 0.9f, 0.5f, 40);
    ASSERT_EQ(Parts(), 1u);
    // The stroke ends only once the limit is reached, and the last move may carry it past. Used
    // ink is therefore compared as at least the limit, and the gauge as at most zero.
    EXPECT_GE(draw().UsedInk(), draw().inkLimit);
    const size_t points =
        maker().GetMonsterParts()->front()->GetComponent<engine::TubeMesh>()->points().size();
    EXPECT_LT(points, 20u) << "ended when the ink ran out";
    EXPECT_LE(InkFill(), 0);
    Stroke(0.1f, 0.3f, 0.9f, 0.3f, 40);
    EXPECT_EQ(Parts(), 1u) << "without ink a stroke ends at once and makes no part";

    Tap("Erase Button");
    EXPECT_EQ(Parts(), 0u);
    EXPECT_FLOAT_EQ(InkFill(), 1);
    EXPECT_FALSE(draw().IsSomethingDrawn());
    EXPECT_TRUE(engine::Log::Contains("Erasing2"));
    Stroke(0.1f, 0.3f, 0.4f, 0.3f);
    EXPECT_EQ(Parts(), 1u);
    // Erasing empties the list but does not restart the numbering: the erased part was number 0,
    // so the only part now present is number 1.
    EXPECT_EQ(maker().GetMonsterParts()->front()->gameObject().name, "Body Part 1")
        << "names keep counting; the inkless stroke made none";
}

TEST_F(DrawScreenTest, BadInputEndsTheStrokeSoundlyAndDrawingGoesOn) {
    LoadLevel();
    Tap("Tap To Start");

    // A release that never arrives: the window lost focus and the input was dropped.
    Press(OnPanel(0.3f, 0.6f));
    for (int i = 1; i <= 5; ++i) MoveTo(OnPanel(0.3f + 0.05f * i, 0.6f));
    // Drops the held touch without a release ever being reported. The stroke is then finished as
    // usual and keeps its part, unlike the paused stroke below, which is thrown away.
    test.world().GetSystem<engine::InputSystem>().Reset();
    Frames(2);
    EXPECT_FALSE(draw().IsDrawing());
    EXPECT_EQ(Parts(), 1u) << "the stroke ended where it was";

    // The application paused mid-stroke (and resumed with the finger still down): the stroke is thrown
    // away, its ink stays spent, and only a new press starts the next one.
    Press(OnPanel(0.3f, 0.5f));
    for (int i = 1; i <= 5; ++i) MoveTo(OnPanel(0.3f + 0.05f * i, 0.5f));
    const float inkBeforePause = draw().UsedInk();
    ASSERT_GT(inkBeforePause, 0);
    test.world().SetApplicationPaused(true);
    // Asked before any further frame runs, so the pause itself must have ended the stroke.
    EXPECT_FALSE(draw().IsDrawing());
    EXPECT_FALSE(draw().StrokeLine());
    test.world().SetApplicationPaused(false);
    // The finger moves on and lifts after the pause without a new press; neither may produce a
    // line or a part.
    MoveTo(OnPanel(0.6f, 0.5f));
    Release(OnPanel(0.6f, 0.5f));
    EXPECT_FALSE(LiveStroke()) << "the line object is gone";
    EXPECT_EQ(Parts(), 1u) << "a paused stroke makes no part";
    EXPECT_FLOAT_EQ(draw().UsedInk(), inkBeforePause) << "and gives no ink back";

    // The window resized mid-stroke: the rest of the stroke follows the finger on the new screen.
    Press(OnPanel(0.3f, 0.4f));
    MoveTo(OnPanel(0.35f, 0.4f));
    MoveTo(OnPanel(0.4f, 0.4f));
    test.world().SetScreenSize(540, 960);
    // One frame passes at the new size before OnPanel is asked for positions again.
    Frames(1);
    for (int i = 1; i <= 5; ++i) MoveTo(OnPanel(0.4f + 0.05f * i, 0.4f));
    Release(OnPanel(0.65f, 0.4f));
    // The two are the stroke whose release was lost and this one; the paused stroke left nothing.
    ASSERT_EQ(Parts(), 2u);
    for (const engine::Vector3& point :
         maker().GetMonsterParts()->back()->GetComponent<engine::TubeMesh>()->points())
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z));

    // A stroke of thousands of points.
    Press(OnPanel(0.2f, 0.2f));
    constexpr int moves = 2500;
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / moves;
        // The path crosses 0.6 of the width while y swings between 0.1 and 0.3 of the height, a
        // little over six full waves.
        MoveTo(OnPanel(0.2f + 0.6f * t, 0.2f + 0.1f * std::sin(t * 40)));
    }
    Release(OnPanel(0.8f, 0.2f));
    ASSERT_EQ(Parts(), 3u);
    // A press and 2500 moves could give up to 2501 points; the bound only asks that the bulk of
    // them reach the tube.
    EXPECT_GT(maker().GetMonsterParts()->back()->GetComponent<engine::TubeMesh>()->points().size(), 1500u);
    EXPECT_FALSE(draw().IsDrawing());
    // Ink must be left over, or the stroke could have been cut short by the limit and not have
    // tested its length.
    EXPECT_LT(draw().UsedInk(), draw().inkLimit);
}

TEST_F(DrawScreenTest, TheZoneSlidesAwayOnATapBesideItAndBackUntilRiggingBegins) {
    LoadLevel();
    Tap("Tap To Start");
    engine::RectTransform& zone = *Widget("Draw Zone Panel");
    const float inPlace = zone.anchoredPosition.y;
    const engine::Vector2 beside{540, 1850};  // above the zone, over the level
    // Each call first runs the world for 0.4 s so that the slide can finish, and only then
    // compares the height with the slid-away position. It is thus a step of the test as well as a
    // question, and the order of calls matters.
    auto slid = [&] {
        test.Advance(0.4f);
        return std::abs(zone.anchoredPosition.y - -474) < 0.5f;
    };
    Tap(beside);
    EXPECT_TRUE(slid());
    EXPECT_TRUE(draw().DrawingBlocked());
    Tap(beside);
    EXPECT_FALSE(slid()) << "a second tap beside brings it back";
    EXPECT_NEAR(zone.anchoredPosition.y, inPlace, 0.5f);
    EXPECT_FALSE(draw().DrawingBlocked());

    Tap(beside);
    ASSERT_TRUE(slid());
    // The touch that brings the zone back is used up by doing so: its stroke makes no part, and
    // only the next one draws.
    Stroke(0.3f, 0.8f, 0.6f, 0.8f);
    EXPECT_EQ(Parts(), 0u) << "no drawing while the zone is away";
    EXPECT_FALSE(slid()) << "a touch on the zone brings it back";
    EXPECT_FALSE(draw().DrawingBlocked());

    Stroke(0.3f, 0.5f, 0.6f, 0.5f);
    ASSERT_EQ(Parts(), 1u);
    // Makes the rig button stop in the rigging phase, where the zone can be tested; the free mode
    // would go on into play and hide it.
    DrawManager::currentDrawMode = game::DrawMode::RIGGING;
    Tap("Rig Button");
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::RIGGING);
    Tap(beside);
    EXPECT_FALSE(slid()) << "rigging keeps the zone in place";
}

TEST_F(DrawScreenTest, MarkerModeShowsTheRiggingScreenOnceWithItsHelpAndIgnoresStrokes) {
    LoadLevel();
    // The shipped remote setting rigs automatically; any other value asks for markers.
    DrawManager::currentDrawMode = game::DrawMode::RIGGING;
    StartAndDrawCreature();
    Tap("Rig Button");
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::RIGGING);
    EXPECT_TRUE(Widget("Rigging Panel"));
    EXPECT_TRUE(Widget("Rigging Tutorial")) << "the first session shows the help";
    // The fallback is YES, so reading NO proves that the value was stored when the help was shown.
    EXPECT_EQ(engine::PlayerPrefs::GetString(DrawManager::IS_FIRST_SESSION, "YES"), "NO");
    EXPECT_FALSE(Widget("Ink Gauge"));
    EXPECT_TRUE(Widget("Fight Button"));
    EXPECT_FALSE(Widget("Rig Button"));
    Stroke(0.1f, 0.9f, 0.3f, 0.9f);
    EXPECT_EQ(Parts(), 6u) << "strokes are ignored while markers are placed";

    // No marker placed: the fight button rigs automatically and sends the creature.
    Tap("Fight Button");
    EXPECT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    EXPECT_TRUE(engine::Log::Contains("Autorigging"));

    // The help shows once: the next level's rigging screen comes without it.
    LoadLevel(2);
    DrawManager::currentDrawMode = game::DrawMode::RIGGING;
    StartAndDrawCreature();
    Tap("Rig Button");
    // The panel is checked together with the help, so the help is not missing merely because the
    // screen failed to open.
    EXPECT_TRUE(Widget("Rigging Panel"));
    EXPECT_FALSE(Widget("Rigging Tutorial"));
}

TEST_F(DrawScreenTest, TheBossBannerShowsAtTheStartGoesOnTheTapAndReturnsWhenTheZoneSlidesAway) {
    LoadLevel(10);  // the warlord
    ASSERT_TRUE(Widget("Boss Level"));
    // Gives the banner time to grow to its full size before its scale is compared with 1.
    test.Advance(0.4f);
    EXPECT_NEAR(Widget("Boss Level")->transform().localScale().x, 1, 1e-4f);
    Tap("Tap To Start");
    // Time is allowed for the banner to go before it is looked for; after the last tap below, by
    // contrast, it must be gone without any extra wait.
    test.Advance(0.4f);
    EXPECT_FALSE(Widget("Boss Level"));
    Tap(engine::Vector2(540, 1850));
    test.Advance(0.4f);
    ASSERT_TRUE(Widget("Boss Level")) << "shown again over the slid-away zone";
    EXPECT_NEAR(Widget("Boss Level")->transform().localScale().x, 1, 1e-4f);
    Tap(engine::Vector2(540, 1850));
    EXPECT_FALSE(Widget("Boss Level"));
}
