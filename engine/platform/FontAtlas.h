#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Glyphs as signed-distance bitmaps in one atlas, baked on first use from DejaVu Sans (Latin, bold
// variant) with WenQuanYi Micro Hei as the fallback for characters DejaVu lacks (CJK). CPU only: the GL
// renderer uploads `pixels()` when `version()` changes.
class FontAtlas {
public:
    static constexpr int kAtlasSize = 2048;
    static constexpr float kBakePixels = 48.0f;  // glyph em height in the atlas
    static constexpr int kPadding = 6;           // distance-field spread, atlas pixels

    struct Glyph {
        float u0, v0, u1, v1;  // atlas texture coordinates
        float x0, y0, x1, y1;  // quad relative to the pen on the baseline, in bake pixels, y up
        float advance;         // bake pixels
        bool valid = false;
    };

    FontAtlas();
    ~FontAtlas();
    bool loaded() const;
    const Glyph& Get(uint32_t codepoint, bool bold);
    float ascent() const;   // bake pixels above the baseline
    float descent() const;  // bake pixels below (negative)
    float Kerning(uint32_t a, uint32_t b, bool bold) const;

    const std::vector<uint8_t>& pixels() const { return pixels_; }  // one byte per texel
    uint64_t version() const { return version_; }

    static std::vector<uint32_t> DecodeUtf8(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 0;
};

}  // namespace engine
