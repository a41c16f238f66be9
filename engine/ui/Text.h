#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A UI label. `text` is UTF-8 (Latin from DejaVu Sans, CJK from WenQuanYi Micro Hei). `fontSize` is the
// em size in canvas units; lines sit about 1.17 × fontSize × lineSpacing apart. With `wrap`, lines break at
// spaces (or between CJK characters) to fit the rectangle's width; text wider than its rectangle otherwise
// overflows around the alignment point. Not a raycast target by default, so labels never eat taps meant
// for what lies under them (set `raycastTarget` to make one catch the pointer).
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
    // Shrinks the text (down to `minFontSize`) until its ink fits its rectangle without breaking a word: a
    // label sized for English still fits a longer language.
    bool bestFit = false;
    float minFontSize = 20.0f;

    bool outline = false;
    Color outlineColor{0, 0, 0, 0.8f};
    float outlineWidth = 3.0f;  // canvas units
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.45f};
    Vector2 shadowOffset{3, -4};  // canvas units
};

}  // namespace engine
