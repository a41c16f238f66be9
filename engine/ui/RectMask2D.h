#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the widgets below its object to its rectangle (axis-aligned on screen): they are drawn, and hit
// by the pointer, only inside it. Put one on a scroll list's viewport.
class RectMask2D final : public Component {
public:
    ENGINE_COMPONENT(RectMask2D)
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};

}  // namespace engine
