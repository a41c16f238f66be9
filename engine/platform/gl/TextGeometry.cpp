#include "engine/platform/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/FontAtlas.h"
#include "engine/platform/gl/TextureCache.h"
#include "engine/platform/gl/UiBatch.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gl {
namespace {

struct Lines {
    std::vector<std::vector<uint32_t>> codepoints = std::vector<std::vector<uint32_t>>(1);
    std::vector<float> widths = std::vector<float>(1, 0.0f);  // canvas units
};

// Greedy wrap: break at spaces, or anywhere between wide (CJK) characters, or mid-word when needed.
Lines Wrap(const std::vector<uint32_t>& codepoints, const Text& text, FontAtlas& font, float scale,
           float maxWidth) {
    Lines out;
    auto& lines = out.codepoints;
    auto& widths = out.widths;
    auto advanceOf = [&](uint32_t cp) { return font.Get(cp, text.bold).advance * scale; };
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
        if (widths.back() + adv > maxWidth && !line.empty() && cp != ' ') {
            std::vector<uint32_t> carry;
            if (lastBreak != std::string::npos && lastBreak < line.size()) {
                carry.assign(line.begin() + static_cast<std::ptrdiff_t>(lastBreak), line.end());
                line.resize(lastBreak);
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            float w = 0;
            for (uint32_t c : line) w += advanceOf(c);
            widths.back() = w;
            while (!carry.empty() && carry.front() == ' ') carry.erase(carry.begin());
            lines.push_back(carry);
            float cw = 0;
            for (uint32_t c : carry) cw += advanceOf(c);
            widths.push_back(cw);
            lastBreak = std::string::npos;
        }
        lines.back().push_back(cp);
        widths.back() += adv;
        // After a space, or after any CJK character: those lines may break anywhere.
        if (cp == ' ' || cp >= 0x2E80) lastBreak = lines.back().size();
    }
    return out;
}

struct LaidGlyph {
    const FontAtlas::Glyph* glyph;
    float x, baseline;  // pen position, canvas units
};

// Places the wrapped lines in the rectangle by the text's alignment, kerning neighbours.
std::vector<LaidGlyph> LayOut(const Lines& wrapped, const Text& text, const Rect& r, FontAtlas& font,
                              float scale, float lineHeight) {
    const auto& lines = wrapped.codepoints;
    const auto& widths = wrapped.widths;
    const int alignment = static_cast<int>(text.alignment);
    const int column = alignment % 3, row = alignment / 3;
    const float block = lineHeight * static_cast<float>(lines.size());
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block / 2 : r.y + block;
    // Centre the glyphs' visible height in the line box.
    const float ascentScaled = font.ascent() * scale;
    const float lineGap = lineHeight - (font.ascent() - font.descent()) * scale;

    std::vector<LaidGlyph> laid;
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = column == 0 ? r.x : column == 1 ? r.center().x - widths[i] / 2 : r.xMax() - widths[i];
        const float baseline = top - lineGap / 2 - ascentScaled - lineHeight * static_cast<float>(i);
        uint32_t previous = 0;
        for (uint32_t cp : lines[i]) {
            if (previous) x += font.Kerning(previous, cp, text.bold) * scale;
            const FontAtlas::Glyph& g = font.Get(cp, text.bold);
            laid.push_back({&g, x, baseline});
            x += g.advance * scale;
            previous = cp;
        }
    }
    return laid;
}

}  // namespace

void AddText(UiBatch& batch, const UiDraw& d, const Text& text, FontAtlas& font, TextureCache& textures) {
    if (text.text.empty() || !font.loaded()) return;
    const float scale = text.fontSize / FontAtlas::kBakePixels;  // canvas units per bake pixel
    const float lineHeight = (font.ascent() - font.descent()) * scale * text.lineSpacing;
    // A rectangle with no width (a label placed by its anchor only) does not wrap.
    const float maxWidth = text.wrap && d.rect.width > 1.0f ? d.rect.width : 1e30f;
    const Lines lines = Wrap(FontAtlas::DecodeUtf8(text.text), text, font, scale, maxWidth);
    const std::vector<LaidGlyph> laid = LayOut(lines, text, d.rect, font, scale, lineHeight);
    textures.UploadFont(font);

    // Anti-aliasing width in distance units: one screen pixel of the glyph's distance field.
    const float pixelsPerUnit = std::sqrt(std::abs(glm::determinant(glm::mat2(d.toScreen))));
    const float bakePixelsPerScreenPixel = 1.0f / std::max(1e-3f, scale * pixelsPerUnit);
    const float distancePerBakePixel = (128.0f / FontAtlas::kPadding) / 255.0f;
    const float soft = std::clamp(0.5f * distancePerBakePixel * bakePixelsPerScreenPixel, 0.01f, 0.25f);
    auto emit = [&](Vector2 offset, Color color, float edge) {
        for (const LaidGlyph& lg : laid) {
            const FontAtlas::Glyph& g = *lg.glyph;
            if (g.x1 <= g.x0) continue;
            const Vector2 p0{lg.x + g.x0 * scale + offset.x, lg.baseline + g.y0 * scale + offset.y};
            const Vector2 p1{lg.x + g.x1 * scale + offset.x, lg.baseline + g.y1 * scale + offset.y};
            batch.Quad(TextureArea{UiBatch::kGlyphs}, d.toScreen, p0, p1, {g.u0, g.v1}, {g.u1, g.v0}, color, 1, edge, soft);
        }
    };
    const float alpha = d.color.a;
    auto withAlpha = [&](Color c) { return Color(c.r, c.g, c.b, c.a * alpha); };
    if (text.shadow)
        emit(text.shadowOffset, withAlpha(text.shadowColor),
             0.5f - (text.outline ? text.outlineWidth / scale * distancePerBakePixel : 0));
    if (text.outline) {
        const float edge = std::max(0.05f, 0.5f - text.outlineWidth / scale * distancePerBakePixel);
        emit({0, 0}, withAlpha(text.outlineColor), edge);
    }
    emit({0, 0}, d.color, 0.5f);
}

}  // namespace engine::gl
