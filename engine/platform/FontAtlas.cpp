/*
 * Bakes glyphs on demand and packs them into one texture, in rows filled from left to right. Get
 * answers from the glyph map, or bakes the glyph, copies its pixels in at the pen and raises the
 * version so that readers know their copy is stale. A returned reference lasts only until a full
 * atlas restarts, because that empties the map.
 */
#include "engine/platform/FontAtlas.h"

#include <algorithm>

namespace engine {

FontAtlas::FontAtlas() { pixels_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0); }

const FontAtlas::Glyph& FontAtlas::Get(uint32_t codepoint, bool bold) {
    auto key = std::make_pair(codepoint, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph& glyph = glyphs_[key];
    if (!font_.loaded()) return glyph;
    const Font::DistanceField sdf = font_.Bake(codepoint, bold, kBakePixels, kPadding);
    glyph.valid = true;
    const int w = sdf.width, h = sdf.height;
    if (sdf.pixels.empty()) {  // a space: nothing to draw
        glyph.x0 = glyph.x1 = glyph.y0 = glyph.y1 = 0;
        glyph.u0 = glyph.u1 = glyph.v0 = glyph.v1 = 0;
        return glyph;
    }
    // One texel stays free after each glyph: with penX_ at 2000, a glyph 50 wide needs 2051 > 2048
    // and opens a new row.
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
        // Atlas full: start over (glyphs are re-baked as they are asked for again).
        glyphs_.clear();
        std::fill(pixels_.begin(), pixels_.end(), 0);
        penX_ = penY_ = 1;
        rowHeight_ = 0;
        // The clear above destroyed the entry `glyph` refers to, so the lookup starts afresh.
        return Get(codepoint, bold);
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(sdf.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(penY_ + y) * kAtlasSize + penX_);
    const float inv = 1.0f / kAtlasSize;
    glyph.u0 = penX_ * inv;
    glyph.v0 = penY_ * inv;
    glyph.u1 = (penX_ + w) * inv;
    glyph.v1 = (penY_ + h) * inv;
    // The bitmap's offsets run down from the baseline; ours run up.
    glyph.x0 = static_cast<float>(sdf.xoff);
    glyph.x1 = static_cast<float>(sdf.xoff + w);
    // With yoff -40 and h 50 the quad runs from y1 = 40 down to y0 = -10.
    glyph.y1 = static_cast<float>(-sdf.yoff);
    glyph.y0 = static_cast<float>(-sdf.yoff - h);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    ++version_;
    return glyph;
}

}  // namespace engine
