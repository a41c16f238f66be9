#include "game/screens/DrawZoneTouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool DrawZoneTouchArea::Contains(engine::Vector2 screenPoint) const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

void DrawZoneTouchArea::Report(bool inside) {
    OnFingerOver.Invoke(inside);
}

void DrawZoneTouchArea::OnPointerDown(engine::PointerEventData& data) {
    if (data.pointerId == 0) Report(Contains(data.position));
}

// The finger may leave the panel, or the window, while the drag still belongs to the panel.
void DrawZoneTouchArea::OnDrag(engine::PointerEventData& data) {
    if (data.pointerId == 0) Report(Contains(data.position));
}

// A finger that is up is over nothing: the next press elsewhere must not start a stroke.
void DrawZoneTouchArea::OnPointerUp(engine::PointerEventData& data) {
    if (data.pointerId == 0) Report(false);
}

void DrawZoneTouchArea::OnPointerClick(engine::PointerEventData&) {
    OnTapped.Invoke();
}

}  // namespace game
