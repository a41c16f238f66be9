/*
 * Merges mouse and fingers into one pointer plus extra touches. Whoever presses first while the
 * pointer is free holds it and acts as button 0 until released; fingers arriving meanwhile become
 * touches with small ids of their own. Moves and releases are matched against the holder and the
 * finger map, so those of a press that was ignored are ignored too.
 */
#include "engine/platform/TouchRouter.h"

namespace engine {

void TouchRouter::MouseMove(Vector2 position) {
    // A moving mouse does not take the pointer from a finger that holds it.
    if (holder_ != Holder::Finger) queue_.MovePointer(position);
}

void TouchRouter::MouseDown(Vector2 position, int button) {
    if (button != 0) {
        queue_.PressButton(position, button);
        return;
    }
    // A left press during a finger's hold is dropped, and MouseUp drops its release because the
    // holder is not the mouse.
    if (holder_ != Holder::None) return;
    holder_ = Holder::Mouse;
    queue_.PressButton(position, 0);
}

void TouchRouter::MouseUp(Vector2 position, int button) {
    if (button != 0) {
        queue_.ReleaseButton(position, button);
        return;
    }
    if (holder_ != Holder::Mouse) return;
    holder_ = Holder::None;
    queue_.ReleaseButton(position, 0);
}

bool TouchRouter::FingerTaken(int id) const {
    for (const auto& [platform, finger] : tappingFingers_)
        if (finger == id) return true;
    return false;
}

void TouchRouter::FingerDown(int64_t touch, Vector2 position) {
    if (holder_ == Holder::None) {
        holder_ = Holder::Finger;
        pointerTouch_ = touch;
        queue_.PressButton(position, 0);
        return;
    }
    // A second down for a finger already known would give it two ids.
    if (tappingFingers_.contains(touch) || (holder_ == Holder::Finger && touch == pointerTouch_)) return;
    // The lowest free id is reused: with 1 and 2 down, lifting 1 gives the next finger 1 again.
    int id = 1;
    while (FingerTaken(id)) ++id;
    tappingFingers_[touch] = id;
    queue_.TouchDown(id, position);
}

void TouchRouter::FingerMove(int64_t touch, Vector2 position) {
    if (holder_ == Holder::Finger && touch == pointerTouch_) {
        queue_.MovePointer(position);
    } else if (auto found = tappingFingers_.find(touch); found != tappingFingers_.end()) {
        queue_.TouchMove(found->second, position);
    }
}

void TouchRouter::FingerUp(int64_t touch, Vector2 position) {
    if (holder_ == Holder::Finger && touch == pointerTouch_) {
        // Other fingers stay touches; the freed pointer goes to the next press.
        holder_ = Holder::None;
        queue_.ReleaseButton(position, 0);
    } else if (auto found = tappingFingers_.find(touch); found != tappingFingers_.end()) {
        queue_.TouchUp(found->second, position);
        tappingFingers_.erase(found);
    }
}

// Touches are cancelled rather than lifted. With the state emptied, a late release of any of them
// finds no match and is dropped.
void TouchRouter::ReleaseAll(Vector2 pointer) {
    if (holder_ != Holder::None) queue_.ReleaseButton(pointer, 0);
    holder_ = Holder::None;
    for (const auto& [platform, finger] : tappingFingers_) queue_.TouchCancel(finger);
    tappingFingers_.clear();
}

}  // namespace engine
