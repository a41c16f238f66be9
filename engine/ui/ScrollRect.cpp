/*
 * Scrolls content behind a view by shifting its anchoredPosition, working from the canvas-space
 * boxes of both. Drag events feed MoveContent and build up a velocity, which LateUpdate keeps
 * applying once the drag ends. MoveContent and SetNormalizedPosition both limit an axis to its
 * hidden length, the content size minus the view size, and then raise onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return Vector2(0);
    const Rect cr = c->canvasRect(), vr = v->canvasRect();
    Vector2 out(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = cr.size()[axis] - vr.size()[axis];
        // With content 300 long in a view of 100, hidden is 200; content starting 50 before the
        // view reads 50 / 200 = 0.25. The threshold also keeps the division away from zero.
        if (hidden > 1e-4f) out[axis] = std::clamp((vr.min()[axis] - cr.min()[axis]) / hidden, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = c->canvasRect(), vr = v->canvasRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = cr.size()[axis] - vr.size()[axis];
        if (hidden <= 1e-4f) continue;
        const float target = vr.min()[axis] - std::clamp(position[axis], 0.0f, 1.0f) * hidden;
        // Adding the difference between wanted and current edge works whatever the anchors and
        // pivot are.
        c->anchoredPosition[axis] += target - cr.min()[axis];
    }
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::MoveContent(Vector2 offset) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    const Rect cr = c->canvasRect(), vr = v->canvasRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = cr.size()[axis] - vr.size()[axis];
        if (hidden <= 1e-4f) {
            offset[axis] = 0;
            continue;
        }
        // Content min may range over [view.min - hidden, view.min].
        const float lo = vr.min()[axis] - hidden, hi = vr.min()[axis];
        const float next = std::clamp(cr.min()[axis] + offset[axis], lo, hi);
        // Keeps only the part of the step that the clamp allowed, so a drag past the end stops
        // exactly at the edge.
        offset[axis] = next - cr.min()[axis];
    }
    // Listeners hear nothing when the content could not move.
    if (offset == Vector2(0)) return;
    c->anchoredPosition += offset;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = Vector2(0);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Canvas* canvas = View() ? View()->canvas() : nullptr;
    // Pointer deltas arrive in screen pixels, while MoveContent expects canvas units.
    const Vector2 delta = data.delta / (canvas ? canvas->scaleFactor() : 1.0f);
    MoveContent(delta);
    const float dt = Time::unscaledDeltaTime();
    // Averaging with the previous value smooths uneven frames: from rest, 10 units in 0.02 s gives
    // 250 rather than 500 units per second.
    if (dt > 0) velocity_ = glm::mix(velocity_, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia || velocity_ == Vector2(0)) return;
    const float dt = Time::unscaledDeltaTime();
    MoveContent(velocity_ * dt);
    // The power of dt makes the slowdown independent of frame rate. It never quite reaches zero,
    // hence the cut-off below one unit per second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1.0f) velocity_ = Vector2(0);
}

}  // namespace engine
