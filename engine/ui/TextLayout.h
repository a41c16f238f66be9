#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Font;
class Text;

// Where each character of a label goes in its rectangle: lines wrapped as `Text` says, placed by its
// alignment and kerned. One layout for the renderer and for headless measures.
struct TextLayout {
    struct Glyph {
        uint32_t codepoint;
        float x, baseline;  // pen position in the rectangle's space, canvas units
    };
    std::vector<Glyph> glyphs;
    float emSize = 0;  // canvas units per em (the font size)

    // The drawn ink's bounding box in the rectangle's space (zero size when nothing is drawn).
    Rect InkBounds(const Font& font, bool bold) const;
};

TextLayout LayOutText(const Text& text, const Rect& rect, const Font& font);

}  // namespace engine
