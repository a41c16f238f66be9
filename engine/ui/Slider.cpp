/*
 * Turns the pointer's horizontal place on the slider's screen rectangle into a value from 0 to 1.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (fill) fill->SetFillAmount(value_);
}

void Slider::Follow(const PointerEventData& data) {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->screenRect();
    if (area.width <= 0) return;
    const float value = std::clamp((data.position.x - area.x) / area.width, 0.0f, 1.0f);
    // A finger held still, or dragged on past an end, repeats the same value; listeners hear only
    // changes.
    if (value == value_) return;
    SetValueWithoutNotify(value);
    onValueChanged.Invoke(value_);
}

}  // namespace engine
