/*
 * Plays a finger on the screen against the floating joystick and checks where it is drawn, which
 * value it gives and when it lets go. A press on the free course moves the container under the
 * finger and starts a drag; a press on a widget does not, and one on a target layer waits for a
 * long press. During a drag the offset from the ring's centre becomes the value, which the
 * characters read as movement. Releasing, cancelling or hiding must all end in the same state:
 * value zero and the container at its resting position.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/creature/PlayFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/creature/CharacterManager.h"
#include "game/screens/PauseControl.h"
#include "game/screens/QuenbyJoystick.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class JoystickTest : public PlayTest {
protected:
    // The listener is added after InitJoystick(), so `published` holds only what the joystick
    // reports from then on; the test without a touch relies on it staying empty.
    void SetUp() override {
        PlayTest::SetUp();
        hud.joystick->InitJoystick();
        recording =
            joystick().onValueChanged.AddListener([this](Vector2 value) { published.push_back(value); });
    }
    game::QuenbyJoystick& floating() { return *hud.joystick; }
    engine::Joystick& joystick() { return *hud.joystick->joystick; }
    // Reads position(), while ringCentre() reads the middle of the drawn rectangle. Tests compare
    // both with the same point, so a ring drawn beside its container is noticed.
    Vector2 containerPosition() {
        return hud.joystick->jsContainer->gameObject().GetComponent<engine::RectTransform>()->position();
    }
    // Where the player sees the ring and the knob: the centres of their drawn rectangles.
    Vector2 ringCentre() {
        return hud.joystick->jsContainer->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    }
    Vector2 knobCentre() { return joystick().handle->screenRect().center(); }
    // A box on `layer` seen under the screen point, 8 units from the camera.
    engine::GameObject& PlaceUnder(Vector2 screen, const char* layer) {
        // The box sits on the camera's ray through the screen point, so a press at that point hits
        // it wherever the camera stands. The step lets the new object take part in a frame before
        // the finger comes down.
        const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
        engine::GameObject& object = *engine::GameObject::Create(layer);
        object.layer = engine::Layers::NameToLayer(layer);
        object.transform().SetPosition(ray.origin + ray.direction * 8.0f);
        object.AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.5f, 1.5f});
        test.Step();
        return object;
    }
    // On the 1080 x 1920 screen this is about (540, 369): centred, in the lower fifth or so.
    Vector2 RestingPosition() const { return {1080 * 0.5f, 1920 / 5.2f}; }
    std::vector<Vector2> published;
    engine::Connection recording;
};

TEST_F(JoystickTest, AFingerOnTheCourseBringsTheJoystickUnderItAndItsDragIsTheValue) {
    EXPECT_LT(glm::distance(containerPosition(), RestingPosition()), 0.5f);
    EXPECT_LT(glm::distance(ringCentre(), RestingPosition()), 0.5f);
    Press(kCentre);
    EXPECT_TRUE(floating().dragging);
    EXPECT_LT(glm::distance(containerPosition(), kCentre), 0.5f);
    EXPECT_LT(glm::distance(ringCentre(), kCentre), 0.5f) << "the ring is drawn under the finger";
    EXPECT_LT(glm::distance(knobCentre(), kCentre), 0.5f);
    // The offset is 50 pixels long (40 and 30 at right angles) and still inside the circle, so the
    // knob sits exactly under the finger.
    DragTo(kCentre + Vector2(-40, 30));
    EXPECT_LT(glm::distance(knobCentre(), kCentre + Vector2(-40, 30)), 0.5f) << "the knob follows the finger";
    EXPECT_LT(glm::distance(ringCentre(), kCentre), 0.5f);
    DragTo(kCentre + Vector2(0, 1000));
    EXPECT_NEAR(joystick().value().x, 0, 1e-4f);
    EXPECT_NEAR(joystick().value().y, 1, 1e-4f) << "clamped to the circle, full forward";
    // Inside the circle the value is offset over maxRadius. It is measured from where the finger
    // went down, not from the previous 1000 pixel drag.
    DragTo(kCentre + Vector2(-30, 0));
    EXPECT_NEAR(joystick().value().x, -30 / joystick().maxRadius, 1e-3f);

    Release(kCentre + Vector2(-30, 0));
    EXPECT_FALSE(floating().dragging);
    ASSERT_FALSE(published.empty());
    // Listeners must hear the zero too; without it, whatever acts on the last published value
    // would keep steering.
    EXPECT_EQ(published.back(), Vector2(0, 0));
    EXPECT_EQ(joystick().handle->anchoredPosition, Vector2(0, 0)) << "the knob went home";
    EXPECT_LT(glm::distance(containerPosition(), RestingPosition()), 0.5f);
}

TEST_F(JoystickTest, WithoutATouchNothingIsDraggedAndTheContainerStays) {
    test.Advance(0.5f);
    EXPECT_FALSE(floating().dragging);
    EXPECT_TRUE(published.empty());
    EXPECT_LT(glm::distance(containerPosition(), RestingPosition()), 0.5f);
}

TEST_F(JoystickTest, AFingerDownOnAWidgetNeverMovesTheJoystick) {
    hud.pause->Show(true);
    test.Step();
    const Vector2 button =
        hud.pause->pauseButton->gameObject().GetComponent<engine::RectTransform>()->position();
    Press(button);
    // The finger leaves the button and ends over the course, yet no drag starts: what lay under
    // the finger when it came down decides.
    DragTo(button - Vector2(200, 200));
    EXPECT_FALSE(floating().dragging);
    EXPECT_LT(glm::distance(containerPosition(), RestingPosition()), 0.5f);
    Release(button - Vector2(200, 200));
}

struct TargetCase {
    const char* layer;
};
class TapOnATarget : public JoystickTest, public ::testing::WithParamInterface<TargetCase> {};

// The two waits add up to holdTime + 0.05, so the drag has to begin between 0.05 seconds before
// the hold time and 0.05 after it.
TEST_P(TapOnATarget, IsLeftToTargetingUntilHeldStillForTheHoldTime) {
    PlaceUnder(kCentre, GetParam().layer);
    Press(kCentre);
    EXPECT_FALSE(floating().dragging);
    EXPECT_TRUE(floating().isOverObject);
    test.Advance(floating().holdTime - 0.05f);
    EXPECT_FALSE(floating().dragging) << "not yet a long press";
    test.Advance(0.1f);
    EXPECT_TRUE(floating().dragging) << "held still: a joystick drag from where the finger is";
    EXPECT_LT(glm::distance(containerPosition(), kCentre), 0.5f);
    Release(kCentre);
    EXPECT_FALSE(floating().isOverObject);
}

INSTANTIATE_TEST_SUITE_P(Layers, TapOnATarget,
                         ::testing::Values(TargetCase{"Enemy"}, TargetCase{"Destroyable"}),
                         [](const auto& info) { return std::string(info.param.layer); });

TEST_F(JoystickTest, AQuickTapOnATargetAndAFingerThatKeepsMovingNeverBecomeADrag) {
    PlaceUnder(kCentre, "Enemy");
    Press(kCentre);
    Release(kCentre);
    test.Advance(0.5f);
    EXPECT_FALSE(floating().dragging);

    Press(kCentre);
    // Even frames go to -4 and odd ones to +4, so the finger jumps 8 pixels from frame to frame
    // while staying over the target.
    for (int frame = 0; frame < 40; ++frame) DragTo(kCentre + Vector2(frame % 2 ? 4.0f : -4.0f, 0));
    EXPECT_FALSE(floating().dragging) << "moving resets the hold, so it never counts as a long press";
    Release(kCentre);
}

TEST_F(JoystickTest, ADragLeavingTheWindowStaysOnTheCircle) {
    Press(kCentre);
    DragTo({5000, kCentre.y});
    EXPECT_NEAR(joystick().value().x, 1, 1e-4f);
    // Both offsets are far beyond the radius, so only the direction survives: down and left, with
    // a length of at most 1.
    DragTo({-3000, -3000});
    EXPECT_LE(glm::length(joystick().value()), 1.0f + 1e-4f);
    EXPECT_LT(joystick().value().x, 0);
    EXPECT_LT(joystick().value().y, 0);
    Release({-3000, -3000});
    EXPECT_EQ(joystick().value(), Vector2(0, 0));
}

TEST_F(JoystickTest, ATouchThatIsCancelledEndsTheDragAndStopsTheCreature) {
    // The touch goes straight into the input queue because it must end with a cancel, where
    // Release() would lift the finger normally.
    engine::Input::queue().TouchDown(0, kCentre);
    test.Step();
    engine::Input::queue().TouchMove(0, kCentre + Vector2(0, 200));
    test.Step();
    EXPECT_TRUE(floating().dragging);
    EXPECT_GT(characters().Movement().y, 0.9f);
    engine::Input::queue().TouchCancel(0);
    test.Step();
    test.Step();
    EXPECT_FALSE(floating().dragging);
    EXPECT_EQ(characters().Movement().y, 0.0f);
}

TEST_F(JoystickTest, HidingTheJoystickMidDragStopsTheCreatureAndSendsItHome) {
    Press(kCentre);
    DragTo(kCentre + Vector2(200, 0));
    EXPECT_GT(characters().Movement().x, 0.9f);
    // No frame runs between hiding and the checks, so the cleanup has to happen during the
    // deactivation itself; a hidden joystick cannot count on a later Update to stop the creature.
    floating().gameObject().SetActive(false);
    EXPECT_EQ(characters().Movement().x, 0.0f);
    EXPECT_FALSE(floating().dragging);
    EXPECT_LT(glm::distance(containerPosition(), RestingPosition()), 0.5f);
}

TEST_F(JoystickTest, ASmallOffsetInsideTheDeadZoneIsNoInput) {
    Press(kCentre);
    // The dead zone is a fraction of the radius, and this goes half way into it. With a radius of
    // 100 and a dead zone of 0.2, the finger moves 10 pixels where 20 would be the edge.
    DragTo(kCentre + Vector2(joystick().maxRadius * joystick().deadZone * 0.5f, 0));
    EXPECT_EQ(joystick().value(), Vector2(0, 0));
    Release(kCentre);
}

}  // namespace
