#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::Initialize() {
    if (const auto* own = gameObject().GetComponent<RectTransform>()) centre_ = own->position();
    if (handle) handle->anchoredPosition = {0, 0};
}

void Joystick::OnCustomDrag() {
    const auto* own = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = own ? own->canvas() : nullptr;
    const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    // In canvas units, so the circle is the same on every screen; a pointer far outside (it left the
    // window) still gives a knob on the circle.
    Vector2 offset = (Input::mousePosition() - centre_.get()) / pixelsPerUnit;
    const float length = glm::length(offset);
    if (length > maxRadius) offset *= maxRadius / length;
    if (handle) handle->anchoredPosition = offset;
    Vector2 value = offset / maxRadius;
    if (glm::length(value) < deadZone) value = {0, 0};
    Publish(value);
}

void Joystick::OnCustomEndDrag() {
    if (handle) handle->anchoredPosition = {0, 0};
    Publish({0, 0});
}

void Joystick::Publish(Vector2 value) {
    value_ = value;
    onValueChanged.Invoke(value);
}

}  // namespace engine
