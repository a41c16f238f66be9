/*
 * Each Run clears the marks that last one frame, picks the live or the fed queue, and applies
 * events in order until one has to wait. Apply updates buttons, keys and touches, and returns
 * false to leave that event and all after it queued. A Tap shows the path: the press sets down in
 * one frame, the release waits, then sets up in the next, and the frame after that drops the ended
 * touch.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {
namespace {
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

bool InputSystem::key(KeyCode k) const { return Contains(keysHeld_, static_cast<int>(k)); }
bool InputSystem::keyDown(KeyCode k) const { return Contains(keysDown_, static_cast<int>(k)); }
bool InputSystem::keyUp(KeyCode k) const { return Contains(keysUp_, static_cast<int>(k)); }

// Held keys and buttons vanish without an up mark, and touches without an Ended phase. The pointer
// position, the hooks and the mouse setting stay.
void InputSystem::Reset() {
    queue_.Clear();
    fed_.Clear();
    touches_.clear();
    held_ = down_ = up_ = {};
    keysHeld_.clear();
    keysDown_.clear();
    keysUp_.clear();
}

void InputSystem::Run(FrameStage, float) {
    // Must come before any event is applied, since the marks it clears are what made the leftover
    // events wait.
    BeginFrame();
    const int64_t frame = World::Current().clock().frameCount;
    if (feed) {
        queue_.Clear();
        feed(frame, fed_);
    }
    auto& events = (feed ? fed_ : queue_).events();
    size_t used = 0;
    while (used < events.size() && Apply(events[used])) ++used;
    // The span views the queue's own storage, so the hook has to run before the erase and must
    // copy what it keeps.
    if (consumed && used > 0) consumed(frame, std::span(events.data(), used));
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(used));
    if (!touches_.empty() && simulateTouchWithMouse) {
        // The pointer follows the first finger, as on a phone.
        mousePosition_ = touches_.front().position;
    }
}

// Ended and canceled touches stay in the list for the rest of their frame so that readers can see
// them, and go here at the start of the next.
void InputSystem::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
    }
    down_ = up_ = {};
    keysDown_.clear();
    keysUp_.clear();
}

// The pointer is into the vector, so adding or removing a touch can invalidate it.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::TouchDownEvent(int fingerId, Vector2 position) {
    if (Touch* existing = FindTouch(fingerId)) {
        // Lifted this frame and down again: wait, so that the lift is seen first.
        if (existing->phase == TouchPhase::Ended || existing->phase == TouchPhase::Canceled) return false;
        // A second down for a finger already down counts as a move and leaves its phase alone.
        existing->deltaPosition += position - existing->position;
        existing->position = position;
        return true;
    }
    touches_.push_back({fingerId, position, Vector2(0), TouchPhase::Began});
    return true;
}

void InputSystem::TouchMoveEvent(int fingerId, Vector2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // Deltas add up within a frame: moves from 10 to 15 and then 22 give 5 + 7 = 12.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that began this frame stays Began even if it moves, so its start isn't hidden.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

bool InputSystem::TouchUpEvent(int fingerId, Vector2 position, TouchPhase phase) {
    Touch* t = FindTouch(fingerId);
    // A lift for an unknown finger is used up without effect; waiting would block the queue for
    // good.
    if (!t) return true;
    if (t->phase == TouchPhase::Began) return false;  // let the game see it begin first
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
    // A cancel carries no real position, so the touch keeps its last one.
    if (phase == TouchPhase::Ended) {
        t->deltaPosition += position - t->position;
        t->position = position;
    }
    t->phase = phase;
    return true;
}

bool InputSystem::Apply(const InputQueue::Event& e) {
    using Kind = InputQueue::Kind;
    switch (e.kind) {
        case Kind::PointerMove:
            mousePosition_ = e.position;
            if (simulateTouchWithMouse && held_[0]) TouchMoveEvent(kMouseFinger, e.position);
            return true;
        case Kind::ButtonDown:
            if (!Valid(e.id)) return true;
            // Each test that can return false comes before any change, because the same event is
            // applied again next frame.
            if (up_[e.id]) return false;
            if (e.id == 0 && simulateTouchWithMouse && !TouchDownEvent(kMouseFinger, e.position)) return false;
            mousePosition_ = e.position;
            // A repeated press of a held button sets no new down mark.
            if (!held_[e.id]) down_[e.id] = true;
            held_[e.id] = true;
            return true;
        case Kind::ButtonUp:
            if (!Valid(e.id)) return true;
            if (down_[e.id]) return false;
            if (e.id == 0 && simulateTouchWithMouse &&
                !TouchUpEvent(kMouseFinger, e.position, TouchPhase::Ended))
                return false;
            mousePosition_ = e.position;
            if (held_[e.id]) up_[e.id] = true;
            held_[e.id] = false;
            return true;
        case Kind::TouchDown: return TouchDownEvent(e.id, e.position);
        case Kind::TouchMove: TouchMoveEvent(e.id, e.position); return true;
        case Kind::TouchUp: return TouchUpEvent(e.id, e.position, TouchPhase::Ended);
        case Kind::TouchCancel: return TouchUpEvent(e.id, Vector2(0), TouchPhase::Canceled);
        case Kind::KeyDown:
            if (Contains(keysUp_, e.id)) return false;
            // Repeated key-downs while the key is held are used up without a new down mark.
            if (!Contains(keysHeld_, e.id)) {
                keysHeld_.push_back(e.id);
                keysDown_.push_back(e.id);
            }
            return true;
        case Kind::KeyUp:
            if (Contains(keysDown_, e.id)) return false;
            if (Contains(keysHeld_, e.id)) {
                std::erase(keysHeld_, e.id);
                keysUp_.push_back(e.id);
            }
            return true;
    }
    return true;
}

}  // namespace engine
