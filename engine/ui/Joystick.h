#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// A touch joystick: a knob that follows the pointer inside a circle around a neutral point and publishes
// the knob's offset, each axis in -1 … 1. Whoever owns the drag calls the three operations.
class Joystick final : public Component {
public:
    ENGINE_COMPONENT(Joystick)
    Joystick() = default;
    Joystick(const Joystick&) = default;

    Ref<RectTransform> handle;  // the knob, a child of the joystick's own rectangle
    float maxRadius = 130;      // canvas units the knob may leave the centre, > 0
    float deadZone = 0.08f;     // fraction of maxRadius under which the value is 0, in [0, 1)
    Event<Vector2> onValueChanged;

    // The own rectangle's pivot becomes the neutral point.
    void Initialize();
    // Once per frame of a drag: the knob goes toward the pointer, as far as the circle allows.
    void OnCustomDrag();
    // The knob goes home and (0, 0) is published.
    void OnCustomEndDrag();
    Vector2 value() const { return value_; }

private:
    void Publish(Vector2 value);
    // The drag in progress: a copy starts at rest.
    NotCopied<Vector2> centre_;  // screen pixels
    NotCopied<Vector2> value_;
};

}  // namespace engine
