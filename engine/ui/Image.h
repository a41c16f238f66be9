#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A UI rectangle showing a sprite (or plain colour when it has none), tinted by `color`.
class Image : public Graphic {
public:
    ENGINE_COMPONENT(Image)
    Image() = default;
    Image(const Image&) = default;

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top; Radial360 0 = bottom,
    // 1 = right, 2 = top, 3 = left; Radial90/180 count the corners/edges the same way.
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
