#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Touch.h"

namespace engine {

// Turns the queued input events into the frame's input state at the start of each frame.
//
// A press and its release never land in the same frame: once an event would undo something that already
// happened this frame (a finger lifting that went down this frame, a key released that was pressed this
// frame), the rest of the queue waits for the next frame. So every press is seen as "down" for one frame.
class InputSystem : public WorldSystem {
public:
    // First in the frame: everything else reads this frame's input.
    static constexpr int kOrder = -200;
    static std::vector<StageSlot> Stages() { return {{FrameStage::Input, kOrder}}; }
    void Run(FrameStage stage, float deltaSeconds) override;

    InputQueue& queue() { return queue_; }

    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool button(int b) const { return Valid(b) && held_[b]; }
    bool buttonDown(int b) const { return Valid(b) && down_[b]; }
    bool buttonUp(int b) const { return Valid(b) && up_[b]; }
    bool key(KeyCode k) const;
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    bool anyKeyDown() const { return !keysDown_.empty(); }

    // Drops all state (held fingers, buttons, keys), e.g. when the window loses focus.
    void Reset();

    // Hooks for recording and replaying play; `frame` is the world's frame count. While `feed` is set, it
    // pushes each frame's events onto a queue of its own that the frame reads instead of the live one (what
    // the live sources pushed is dropped; what the fed events left for later stays). `consumed` sees the
    // events each frame used.
    std::function<void(int64_t frame, InputQueue& queue)> feed;
    std::function<void(int64_t frame, std::span<const InputQueue::Event> events)> consumed;

    // Mouse button 0 acting as finger 0 (default on); off for real multi-touch input.
    bool simulateTouchWithMouse = true;
    static constexpr int kMouseFinger = 0;

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    void BeginFrame();
    // False when the event must wait for the next frame.
    bool Apply(const InputQueue::Event& event);
    Touch* FindTouch(int fingerId);
    bool TouchDownEvent(int fingerId, Vector2 position);
    void TouchMoveEvent(int fingerId, Vector2 position);
    bool TouchUpEvent(int fingerId, Vector2 position, TouchPhase phase);

    InputQueue queue_;
    InputQueue fed_;
    std::vector<Touch> touches_;
    Vector2 mousePosition_{0};
    std::array<bool, 3> held_{}, down_{}, up_{};
    std::vector<int> keysHeld_, keysDown_, keysUp_;
};

}  // namespace engine
