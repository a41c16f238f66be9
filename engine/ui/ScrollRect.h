#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A scrollable list: dragging moves `content` inside `viewport` (this object's rectangle when unset),
// kept so that the content covers the viewport; a flick glides on with `inertia`.
// Normalised positions: 0 = left/bottom, 1 = right/top; meaningful only when the content is larger
// than the viewport (otherwise they read 0 and setting them does nothing).
class ScrollRect final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    ENGINE_COMPONENT(ScrollRect)
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second, 0..1
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Moves the content by a canvas-unit offset, clamped so it keeps covering the viewport.
    void MoveContent(Vector2 offset);
    NotCopied<bool> dragging_;
    Vector2 velocity_{0};
};

}  // namespace engine
