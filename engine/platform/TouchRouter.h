#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"

namespace engine {

// Routes a window's mouse and finger events to the input queue, as a phone's screen works: the first
// finger down (a touch or the left mouse button) is the pointer, finger 0, that draws and steers; fingers
// that go down while it is held only tap, as fingers 1, 2, ... Whichever holds the pointer keeps it until
// it lifts: the mouse pressed under a held finger, or a finger under the held mouse, never doubles it.
// Touch ids are the platform's (any 64-bit value); positions are screen pixels, bottom-left origin.
class TouchRouter {
public:
    explicit TouchRouter(InputQueue& queue) : queue_(queue) {}
    InputQueue& queue() const { return queue_; }

    void MouseMove(Vector2 position);
    void MouseDown(Vector2 position, int button);
    void MouseUp(Vector2 position, int button);
    void FingerDown(int64_t touch, Vector2 position);
    void FingerMove(int64_t touch, Vector2 position);
    void FingerUp(int64_t touch, Vector2 position);
    // Focus lost: the releases of what is held will never come, so everything lifts now.
    void ReleaseAll(Vector2 pointer);

private:
    bool FingerTaken(int id) const;

    enum class Holder { None, Mouse, Finger };
    InputQueue& queue_;
    Holder holder_ = Holder::None;
    int64_t pointerTouch_ = 0;               // the platform id of the finger holding the pointer
    std::map<int64_t, int> tappingFingers_;  // platform id -> finger id (1 and up)
};

}  // namespace engine
