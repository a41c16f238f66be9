/*
 * Turns a label's text into glyph positions inside a rectangle. One pass decodes the UTF-8, wraps
 * it into lines, then walks a pen along each baseline, with y up. With `bestFit` the whole pass is
 * repeated at smaller sizes, since a new size also moves the line breaks, until the ink fits or
 * the minimum size is reached. The font's metrics are in ems, so each is multiplied by the size of
 * the current pass.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Parallel lists: widths[i] belongs to codepoints[i]. They start with one empty line so that
// back() is valid from the first character.
struct Lines {
    std::vector<std::vector<uint32_t>> codepoints = std::vector<std::vector<uint32_t>>(1);
    std::vector<float> widths = std::vector<float>(1, 0.0f);  // canvas units
    bool brokeWord = false;                                   // a line ended inside a word
};

// Greedy wrap: break at spaces, or anywhere between wide (CJK) characters, or mid-word when needed.
Lines Wrap(const std::vector<uint32_t>& codepoints, const Text& text, const Font& font, float fontSize,
           float maxWidth) {
    Lines out;
    auto& lines = out.codepoints;
    auto& widths = out.widths;
    auto advanceOf = [&](uint32_t cp) { return font.Advance(cp, text.bold) * fontSize; };
    // Index in the current line where the next line could begin; npos while the line has no break
    // point.
    size_t lastBreak = std::string::npos;
    for (uint32_t cp : codepoints) {
        if (cp == '\n') {
            lines.emplace_back();
            widths.push_back(0);
            lastBreak = std::string::npos;
            continue;
        }
        auto& line = lines.back();
        const float adv = advanceOf(cp);
        // A space never starts a new line but hangs over the edge, and a character wider than the
        // limit still gets placed because an empty line is not wrapped.
        if (widths.back() + adv > maxWidth && !line.empty() && cp != ' ') {
            std::vector<uint32_t> carry;
            if (lastBreak == std::string::npos) out.brokeWord = true;
            // With advances of 10 and a limit of 40, "aa bb" overflows at the second b: the break
            // is at 3, the first b is carried over, and the lines become "aa" (20) and "bb" (20).
            if (lastBreak != std::string::npos && lastBreak < line.size()) {
                carry.assign(line.begin() + static_cast<std::ptrdiff_t>(lastBreak), line.end());
                line.resize(lastBreak);
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            // Measured again without the trailing spaces, so a wrapped line is centred or
            // right-aligned by its visible text.
            float w = 0;
            for (uint32_t c : line) w += advanceOf(c);
            widths.back() = w;
            while (!carry.empty() && carry.front() == ' ') carry.erase(carry.begin());
            lines.push_back(carry);
            float cw = 0;
            for (uint32_t c : carry) cw += advanceOf(c);
            widths.push_back(cw);
            // The old index referred to the finished line; the carried part holds no break point,
            // as it began at the last one.
            lastBreak = std::string::npos;
        }
        lines.back().push_back(cp);
        widths.back() += adv;
        // After a space, or after any CJK character: those lines may break anywhere.
        if (cp == ' ' || cp >= 0x2E80) lastBreak = lines.back().size();
    }
    return out;
}

}  // namespace

namespace {

TextLayout LayOutAt(const Text& text, const Rect& r, const Font& font, float fontSize, bool* brokeWord) {
    TextLayout out;
    out.emSize = fontSize;
    const float scale = fontSize;
    const float lineHeight = (font.ascent() - font.descent()) * scale * text.lineSpacing;
    // A rectangle with no width (a label placed by its anchor only) does not wrap.
    const float maxWidth = text.wrap && r.width > 1.0f ? r.width : 1e30f;
    const Lines wrapped = Wrap(Font::DecodeUtf8(text.text), text, font, fontSize, maxWidth);
    if (brokeWord) *brokeWord = wrapped.brokeWord;
    const auto& lines = wrapped.codepoints;
    const auto& widths = wrapped.widths;

    const int alignment = static_cast<int>(text.alignment);
    // The enum runs in rows of three: MiddleRight is 5, so column 2 and row 1.
    const int column = alignment % 3, row = alignment / 3;
    const float block = lineHeight * static_cast<float>(lines.size());
    // For a block 100 high in a rectangle from y 0 to 300, the top is 300, 200 or 100 for upper,
    // middle and lower.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block / 2 : r.y + block;
    // Centre the glyphs' visible height in the line box.
    const float ascentScaled = font.ascent() * scale;
    // The extra height from `lineSpacing`, split evenly above and below the glyphs; 0 at a spacing
    // of 1 and negative below it.
    const float lineGap = lineHeight - (font.ascent() - font.descent()) * scale;
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = column == 0 ? r.x : column == 1 ? r.center().x - widths[i] / 2 : r.xMax() - widths[i];
        const float baseline = top - lineGap / 2 - ascentScaled - lineHeight * static_cast<float>(i);
        // Reset on each line, so the first glyph is not kerned against the end of the line before.
        uint32_t previous = 0;
        for (uint32_t cp : lines[i]) {
            if (previous) x += font.Kerning(previous, cp, text.bold) * scale;
            out.glyphs.push_back({cp, x, baseline});
            x += font.Advance(cp, text.bold) * scale;
            previous = cp;
        }
    }
    return out;
}

// The slack keeps ink that overshoots an edge by a fraction of a unit from forcing a smaller size.
bool Fits(const Rect& ink, const Rect& r) {
    constexpr float kSlack = 0.5f;  // canvas units
    return ink.x >= r.x - kSlack && ink.y >= r.y - kSlack && ink.xMax() <= r.xMax() + kSlack &&
           ink.yMax() <= r.yMax() + kSlack;
}

}  // namespace

TextLayout LayOutText(const Text& text, const Rect& r, const Font& font) {
    if (text.text.empty() || !font.loaded()) return TextLayout{{}, text.fontSize};
    bool brokeWord = false;
    TextLayout laid = LayOutAt(text, r, font, text.fontSize, &brokeWord);
    if (!text.bestFit || r.width <= 1.0f || r.height <= 1.0f) return laid;
    // Each step 6 % smaller: a label two sizes too big settles within a dozen tries.
    for (float size = text.fontSize;
         (brokeWord || !Fits(laid.InkBounds(font, text.bold), r)) && size > text.minFontSize;) {
        // 48 becomes 45.12, then about 42.4. The clamp makes the last try exactly `minFontSize`,
        // which ends the loop even if the text still does not fit.
        size = std::max(text.minFontSize, size * 0.94f);
        laid = LayOutAt(text, r, font, size, &brokeWord);
    }
    return laid;
}

// `bold` must match the style the glyphs were laid out with, or the boxes come from another face.
Rect TextLayout::InkBounds(const Font& font, bool bold) const {
    Vector2 lo(1e30f), hi(-1e30f);
    for (const Glyph& g : glyphs) {
        const Font::Box box = font.InkBox(g.codepoint, bold);
        // A blank glyph has an empty box, which would otherwise stretch the bounds to its pen
        // position.
        if (box.x1 <= box.x0) continue;
        lo = glm::min(lo, Vector2(g.x + box.x0 * emSize, g.baseline + box.y0 * emSize));
        hi = glm::max(hi, Vector2(g.x + box.x1 * emSize, g.baseline + box.y1 * emSize));
    }
    // The limits start inverted and stay so when no glyph has ink, which gives an empty rectangle.
    if (lo.x > hi.x) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
