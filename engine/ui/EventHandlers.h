#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What the event system tells a handler about one pointer (a finger, or the mouse acting as finger 0).
// Positions are screen pixels, bottom-left origin.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0};
    Vector2 delta{0};
    Vector2 pressPosition{0};
    GameObject* pointerPress = nullptr;  // object that took the press
    GameObject* pointerDrag = nullptr;   // object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

// A component that implements one of these receives the event when its object, or a child of it without
// its own handler, is the topmost raycast target under the pointer (events bubble up to the first handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Release over the object that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Release of a drag over this object.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

}  // namespace engine
