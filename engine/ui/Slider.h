#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Image;
class RectTransform;

// A horizontal slider: a press or a drag on its rectangle sets the value (0 at the left edge, 1 at the
// right) and a horizontally filled image shows it.
class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
public:
    ENGINE_COMPONENT(Slider)
    Slider() = default;
    Slider(const Slider&) = default;

    Ref<Image> fill;  // Filled, Horizontal
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Shows `value` (clamped to 0..1) without telling the listeners.
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& data) override { Follow(data); }
    void OnDrag(PointerEventData& data) override { Follow(data); }

private:
    void Follow(const PointerEventData& data);
    float value_ = 1;
};

}  // namespace engine
