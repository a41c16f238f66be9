#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {

// What happened since the last frame, in order: the platform backend, tests and the bot push events here,
// and the input system turns them into the next frame's state. Positions are screen pixels, bottom-left
// origin. The mouse's left button also acts as finger 0, so the pointer and the first touch agree.
class InputQueue {
public:
    enum class Kind { PointerMove, ButtonDown, ButtonUp, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        Vector2 position{0};
        int id = 0;  // mouse button (0 left, 1 right, 2 middle), finger id or key code
    };

    // Mouse. Button 0 also drives finger 0 (as on a phone, where the pointer is the first finger).
    void MovePointer(Vector2 position) { Push({Kind::PointerMove, position, 0}); }
    void PressButton(Vector2 position, int button = 0) { Push({Kind::ButtonDown, position, button}); }
    void ReleaseButton(Vector2 position, int button = 0) { Push({Kind::ButtonUp, position, button}); }

    // Real touches (several fingers).
    void TouchDown(int fingerId, Vector2 position) { Push({Kind::TouchDown, position, fingerId}); }
    void TouchMove(int fingerId, Vector2 position) { Push({Kind::TouchMove, position, fingerId}); }
    void TouchUp(int fingerId, Vector2 position) { Push({Kind::TouchUp, position, fingerId}); }
    void TouchCancel(int fingerId) { Push({Kind::TouchCancel, {}, fingerId}); }

    void PressKey(KeyCode key) { Push({Kind::KeyDown, {}, static_cast<int>(key)}); }
    void ReleaseKey(KeyCode key) { Push({Kind::KeyUp, {}, static_cast<int>(key)}); }

    // Conveniences for tests and the bot: a press and a release (seen on two successive frames), and a drag
    // through the given points, one point per frame.
    void Tap(Vector2 position) {
        PressButton(position);
        ReleaseButton(position);
    }
    void TapKey(KeyCode key) {
        PressKey(key);
        ReleaseKey(key);
    }

    void Push(const Event& event) { events_.push_back(event); }
    bool empty() const { return events_.empty(); }
    size_t size() const { return events_.size(); }
    std::vector<Event>& events() { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace engine
