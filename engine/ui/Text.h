#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A UI label. `text` is UTF-8 (Latin from DejaVu Sans, CJK from WenQuanYi Micro Hei). Lines wrap at the
// rectangle's width; `fontSize` is the line height in canvas units.
class Text : public Graphic {
public:
    ENGINE_COMPONENT(Text)
    Text() { raycastTarget = false; }
    Text(const Text&) = default;

    std::string text;
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of fontSize

    bool outline = false;
    Color outlineColor{0, 0, 0, 0.8f};
    float outlineWidth = 3.0f;  // canvas units
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.45f};
    Vector2 shadowOffset{3, -4};  // canvas units
};

}  // namespace engine
