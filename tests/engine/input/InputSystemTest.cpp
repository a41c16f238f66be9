/*
 * Feeds pointer, touch and key events into the input queue, steps the world one frame at a time
 * and checks what Input reports. Events queued between two steps are merged into one frame, except
 * that a release waits a frame when its press arrived in the same batch. Input is reached through
 * static calls, so each test opens its own World before queueing anything.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(InputSystem, MouseActsAsFingerZeroWithPhasesAcrossFrames) {
    World world;
    Input::queue().PressButton({100, 200});
    Input::queue().MovePointer({110, 230});
    Input::queue().ReleaseButton({110, 230});
    world.Step(kFrame);
    // The press and the move land in the first frame; the release waits so "began" is seen.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The touch is still in its first phase yet already stands at the moved position, not at the
    // pressed (100, 200).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 230));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    world.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputSystem, DragReportsMovedWithDeltaAndStationaryWhenStill) {
    World world;
    Input::queue().PressButton({10, 10});
    world.Step(kFrame);
    Input::queue().MovePointer({15, 12});
    Input::queue().MovePointer({20, 30});
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta spans the whole frame, (20, 30) - (10, 10), not just the last move from (15, 12).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 20));
    EXPECT_EQ(Input::mousePosition(), Vector2(20, 30));
    world.Step(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // Hovering without the button does not make a touch.
    Input::queue().ReleaseButton({20, 30});
    world.Step(kFrame);
    // The first step shows the ended touch and this one drops it, so the hover below starts with
    // no touch left.
    world.Step(kFrame);
    Input::queue().MovePointer({50, 50});
    world.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 50));
}

TEST(InputSystem, MultiTouchAndCancel) {
    World world;
    Input::queue().TouchDown(3, {1, 1});
    Input::queue().TouchDown(7, {2, 2});
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 2);
    // The argument is a position in the list, not a finger id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    Input::queue().TouchCancel(3);
    world.Step(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    world.Step(kFrame);
    // A cancelled touch keeps its place for one frame; once it is gone, finger 7 moves down to
    // index 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
}

TEST(InputSystem, KeyIsDownForExactlyOneFrame) {
    World world;
    // Queues the press and the release together, so the key goes up on the second step without
    // further input.
    Input::queue().TapKey(KeyCode::N);
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::N));
    EXPECT_TRUE(Input::GetKey(KeyCode::N));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::N));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::N));
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetKey(KeyCode::N));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::N));
}

}  // namespace
}  // namespace engine
