/*
 * Bakes glyphs on demand into a single-channel distance field atlas and remembers where each one
 * landed. Get looks in the cache, picks a face that has the character, renders it and packs it
 * into rows from left to right. When no room is left the whole atlas is emptied and refilled as
 * glyphs are requested, so texture coordinates and glyph references obtained earlier no longer
 * hold. Metrics and quads are in pixels at the bake size.
 */
#include "engine/platform/FontAtlas.h"

#include <fstream>
#include <iterator>
#include <map>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

namespace engine {
namespace {
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kFallback = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct Face {
    // The font file's bytes; info points into them, so they must stay unchanged as long as the
    // face is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
    bool ok = false;
    bool Load(const char* path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        data.assign(std::istreambuf_iterator<char>(in), {});
        // Index 0 selects the first font of a collection and also works for a plain font file.
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        scale = stbtt_ScaleForMappingEmToPixels(&info, FontAtlas::kBakePixels);
        ok = true;
        return true;
    }
};
}  // namespace

struct FontAtlas::Impl {
    Face regular, bold, fallback;
    // A map keeps its entries in place as others are added, so Get can hand out references that
    // last until the atlas is emptied.
    std::map<std::pair<uint32_t, bool>, Glyph> glyphs;
    // Top left corner of the next glyph, and the tallest glyph in the current row. Starting at 1
    // leaves an empty border.
    int penX = 1, penY = 1, rowHeight = 0;
    float ascent = 0, descent = 0;
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {
    pixels_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    if (!impl_->regular.Load(kRegular)) Log::Error(std::string("Font not found: ") + kRegular);
    // The copied info still points into the regular face's data, which lives just as long in the
    // same Impl.
    if (!impl_->bold.Load(kBold)) impl_->bold = impl_->regular;
    if (!impl_->fallback.Load(kFallback)) Log::Warning(std::string("CJK font not found: ") + kFallback);
    if (impl_->regular.ok) {
        int a, d, g;
        stbtt_GetFontVMetrics(&impl_->regular.info, &a, &d, &g);
        impl_->ascent = a * impl_->regular.scale;
        impl_->descent = d * impl_->regular.scale;
    }
}

FontAtlas::~FontAtlas() = default;
bool FontAtlas::loaded() const { return impl_->regular.ok; }
float FontAtlas::ascent() const { return impl_->ascent; }
float FontAtlas::descent() const { return impl_->descent; }

// Looks only at the requested face, even for a character that Get draws from the fallback.
float FontAtlas::Kerning(uint32_t a, uint32_t b, bool bold) const {
    const Face& f = bold ? impl_->bold : impl_->regular;
    if (!f.ok) return 0;
    return stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(a), static_cast<int>(b)) * f.scale;
}

const FontAtlas::Glyph& FontAtlas::Get(uint32_t codepoint, bool bold) {
    auto key = std::make_pair(codepoint, bold);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
    // Entered before a face is found, so a character that no face can supply is also remembered
    // and not searched for again.
    Glyph& glyph = impl_->glyphs[key];
    Face* face = bold ? &impl_->bold : &impl_->regular;
    // Glyph index 0 means the font lacks the character. If the fallback lacks it too, the first
    // face stays chosen and its missing-glyph shape is drawn.
    if (!face->ok || stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint)) == 0) {
        if (impl_->fallback.ok &&
            stbtt_FindGlyphIndex(&impl_->fallback.info, static_cast<int>(codepoint)) != 0)
            face = &impl_->fallback;
    }
    if (!face->ok) return glyph;
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&face->info, static_cast<int>(codepoint), &advance, &bearing);
    glyph.advance = advance * face->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline lies at value 128 and the field falls to 0 at kPadding pixels outside it.
    unsigned char* sdf = stbtt_GetCodepointSDF(&face->info, face->scale, static_cast<int>(codepoint),
                                               kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
    glyph.valid = true;
    if (!sdf) {  // a space: nothing to draw
        glyph.x0 = glyph.x1 = glyph.y0 = glyph.y1 = 0;
        glyph.u0 = glyph.u1 = glyph.v0 = glyph.v1 = 0;
        return glyph;
    }
    // One empty pixel separates neighbours, so filtering doesn't mix them: a 10 wide glyph at 1
    // fills columns 1 to 10 and the next starts at 12.
    if (impl_->penX + w + 1 > kAtlasSize) {
        impl_->penX = 1;
        impl_->penY += impl_->rowHeight + 1;
        impl_->rowHeight = 0;
    }
    if (impl_->penY + h + 1 > kAtlasSize) {
        // Atlas full: start over (glyphs are re-baked as they are asked for again).
        impl_->glyphs.clear();
        std::fill(pixels_.begin(), pixels_.end(), 0);
        impl_->penX = impl_->penY = 1;
        impl_->rowHeight = 0;
        stbtt_FreeSDF(sdf, nullptr);
        // The clear destroyed the entry that glyph refers to, so the character is looked up and
        // baked afresh.
        return Get(codepoint, bold);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels_[static_cast<size_t>(impl_->penY + y) * kAtlasSize + impl_->penX + x] = sdf[y * w + x];
    stbtt_FreeSDF(sdf, nullptr);
    const float inv = 1.0f / kAtlasSize;
    glyph.u0 = impl_->penX * inv;
    glyph.v0 = impl_->penY * inv;
    glyph.u1 = (impl_->penX + w) * inv;
    glyph.v1 = (impl_->penY + h) * inv;
    // stb's y runs down from the baseline; ours runs up.
    glyph.x0 = static_cast<float>(xoff);
    glyph.x1 = static_cast<float>(xoff + w);
    // With yoff -20 and h 24 the quad runs from y1 = 20 down to y0 = -4. The bitmap's first row is
    // its top, so v0 belongs with y1.
    glyph.y1 = static_cast<float>(-yoff);
    glyph.y0 = static_cast<float>(-yoff - h);
    impl_->penX += w + 1;
    impl_->rowHeight = std::max(impl_->rowHeight, h);
    // Changes with each glyph drawn into the pixels, but not for a space or a cache hit.
    ++version_;
    return glyph;
}

// Bytes E2 82 AC become 2, then 0x82, then 0x20AC, as each continuation byte adds six bits.
// Malformed input yields 0xFFFD instead of failing.
std::vector<uint32_t> FontAtlas::DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so a valid character right after a broken sequence
            // survives: C3 41 gives 0xFFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
