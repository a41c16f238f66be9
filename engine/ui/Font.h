#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The UI's typeface, read from the font files: DejaVu Sans (regular and bold) with WenQuanYi Micro Hei for
// the characters DejaVu lacks (CJK). Metrics are in ems (times a label's font size gives canvas units). The
// renderer's glyph atlas bakes from these same faces, so text measured headless is the text drawn.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const;
    float ascent() const;   // ems above the baseline
    float descent() const;  // ems below it (negative)
    float Advance(uint32_t codepoint, bool bold) const;
    float Kerning(uint32_t a, uint32_t b, bool bold) const;

    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ems from the pen on the baseline, y up; empty for a space
    };
    Box InkBox(uint32_t codepoint, bool bold) const;

    // A signed-distance bitmap of the glyph at `emPixels` per em, `padding` pixels of spread around it
    // (no pixels for a blank glyph such as a space). `xoff`, `yoff`: its top-left from the pen, y down.
    struct DistanceField {
        std::vector<uint8_t> pixels;
        int width = 0, height = 0, xoff = 0, yoff = 0;
    };
    DistanceField Bake(uint32_t codepoint, bool bold, float emPixels, int padding) const;

    static std::vector<uint32_t> DecodeUtf8(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
