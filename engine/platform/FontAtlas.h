#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {

// The UI font's glyphs as signed-distance bitmaps in one atlas, baked on first use. CPU only: the GL
// renderer uploads `pixels()` when `version()` changes.
class FontAtlas {
public:
    static constexpr int kAtlasSize = 2048;
    static constexpr float kBakePixels = 48.0f;  // glyph em height in the atlas
    static constexpr int kPadding = 6;           // distance-field spread, atlas pixels

    struct Glyph {
        float u0, v0, u1, v1;  // atlas texture coordinates
        float x0, y0, x1, y1;  // quad relative to the pen on the baseline, in bake pixels, y up
        bool valid = false;
    };

    FontAtlas();
    const Font& font() const { return font_; }
    const Glyph& Get(uint32_t codepoint, bool bold);

    const std::vector<uint8_t>& pixels() const { return pixels_; }  // one byte per texel
    uint64_t version() const { return version_; }

private:
    Font font_;
    std::map<std::pair<uint32_t, bool>, Glyph> glyphs_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 0;
};

}  // namespace engine
