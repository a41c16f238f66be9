/*
 * Loads three typefaces through stb_truetype when a Font is built and answers size, outline and
 * bitmap queries from them. A glyph query first picks a face for the character, then scales that
 * face's font units to ems by its own factor, so faces with different unit grids can mix in one
 * line. Kerning stays within the styled face. The vertical metrics and loaded() depend on the
 * regular face alone. The UTF-8 decoder is static and touches no font data.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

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

// stb_truetype keeps a pointer to the font bytes instead of copying them, so `data` must stay
// alive and unmoved for as long as `info` is used.
struct Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 1;  // ems per font unit
    bool ok = false;
    bool Load(const char* path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        data.assign(std::istreambuf_iterator<char>(in), {});
        // Index 0 is the first font of a collection (.ttc) and the only one of a plain .ttf; a
        // negative offset means the bytes are no font.
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        // With one em mapped to one pixel, the factor turns font units into ems: at 2048 units per
        // em, 1024 units become 0.5.
        emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        ok = true;
        return true;
    }
    // Glyph 0 is the "missing character" box in a TrueType font, so index 0 means the face lacks
    // the character. A face that failed to load has none.
    bool Has(uint32_t codepoint) const {
        return ok && stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) != 0;
    }
};
}  // namespace

struct Font::Impl {
    Face regular, bold, fallback;
    float ascent = 0, descent = 0;
    bool boldLoaded = false;

    // Bold falls back to regular when its file did not load, so bold text still shows.
    const Face& Styled(bool wantBold) const { return wantBold && boldLoaded ? bold : regular; }
    // The face that draws a character: the styled one, else the fallback, else the styled one's blank box.
    const Face& For(uint32_t codepoint, bool wantBold) const {
        const Face& face = Styled(wantBold);
        if (!face.Has(codepoint) && fallback.Has(codepoint)) return fallback;
        return face;
    }
};

// A missing regular face is logged as an error and leaves both vertical metrics at 0, a missing
// fallback gives only a warning, and a missing bold is silent because Styled covers it.
Font::Font() : impl_(std::make_unique<Impl>()) {
    if (!impl_->regular.Load(kRegular)) Log::Error(std::string("Font not found: ") + kRegular);
    impl_->boldLoaded = impl_->bold.Load(kBold);
    if (!impl_->fallback.Load(kFallback)) Log::Warning(std::string("CJK font not found: ") + kFallback);
    if (impl_->regular.ok) {
        int a, d, g;
        stbtt_GetFontVMetrics(&impl_->regular.info, &a, &d, &g);
        // Taken from the regular face only, so bold and fallback characters share one baseline and
        // line height.
        impl_->ascent = a * impl_->regular.emScale;
        impl_->descent = d * impl_->regular.emScale;
    }
}

// Defined here because unique_ptr can only destroy Impl where its type is complete.
Font::~Font() = default;
bool Font::loaded() const { return impl_->regular.ok; }
float Font::ascent() const { return impl_->ascent; }
float Font::descent() const { return impl_->descent; }

// Scaled by the face that will draw the character, which may be the fallback. An advance of 0.5 at
// font size 48 moves the pen 24 canvas units.
float Font::Advance(uint32_t codepoint, bool bold) const {
    const Face& face = impl_->For(codepoint, bold);
    if (!face.ok) return 0;
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(codepoint), &advance, &bearing);
    return advance * face.emScale;
}

float Font::Kerning(uint32_t a, uint32_t b, bool bold) const {
    const Face& face = impl_->Styled(bold);
    if (!face.ok) return 0;
    return stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(a), static_cast<int>(b)) * face.emScale;
}

Font::Box Font::InkBox(uint32_t codepoint, bool bold) const {
    const Face& face = impl_->For(codepoint, bold);
    int x0, y0, x1, y1;
    // The order matters: without a box the four coordinates stay unset, and the early return keeps
    // them from being read.
    if (!face.ok || !stbtt_GetCodepointBox(&face.info, static_cast<int>(codepoint), &x0, &y0, &x1, &y1) ||
        stbtt_IsGlyphEmpty(&face.info, stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint))))
        return {};
    return {x0 * face.emScale, y0 * face.emScale, x1 * face.emScale, y1 * face.emScale};
}

Font::DistanceField Font::Bake(uint32_t codepoint, bool bold, float emPixels, int padding) const {
    const Face& face = impl_->For(codepoint, bold);
    DistanceField out;
    if (!face.ok) return out;
    const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, emPixels);
    // The outline has value 128, and the value drops to 0 at `padding` pixels outside it. With
    // padding 8 a pixel of distance is worth 16 levels, so 4 pixels outside gives 64. `padding` is
    // a divisor and has to be at least 1.
    unsigned char* sdf = stbtt_GetCodepointSDF(&face.info, scale, static_cast<int>(codepoint), padding, 128,
                                               128.0f / static_cast<float>(padding), &out.width, &out.height,
                                               &out.xoff, &out.yoff);
    // A glyph without an outline gives null; the size is zeroed to agree with the empty pixel
    // list.
    if (!sdf) {
        out.width = out.height = 0;
        return out;
    }
    out.pixels.assign(sdf, sdf + static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    stbtt_FreeSDF(sdf, nullptr);
    return out;
}

// The lead byte gives the sequence length, and each following byte adds six bits: E4 BD A0 becomes
// 0x4F60. Bad input yields U+FFFD and skips a single byte, so decoding picks up again at the next
// valid character.
std::vector<uint32_t> Font::DecodeUtf8(const std::string& text) {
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
            // A continuation byte with no lead before it, or a byte from F8 up, starts no
            // sequence.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The bounds test comes first so that a sequence cut off by the end of the text is not
            // read past it.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
