/*
 * Turns a label into distance-field glyph quads in the batch. The text is laid out first, then its
 * glyphs are fetched and the atlas uploaded, and only then are quads emitted. The same glyphs go
 * through up to three passes, shadow, outline and fill, so later ones blend over earlier ones. The
 * passes differ in offset, colour and the distance threshold handed on with each quad.
 */
#include "engine/platform/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/FontAtlas.h"
#include "engine/platform/gl/TextureCache.h"
#include "engine/platform/gl/UiBatch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gl {

void AddText(UiBatch& batch, const UiDraw& d, const Text& text, FontAtlas& font, TextureCache& textures) {
    if (text.text.empty() || !font.font().loaded()) return;
    const TextLayout laid = LayOutText(text, d.rect, font.font());
    const float scale = laid.emSize / FontAtlas::kBakePixels;  // canvas units per bake pixel
    // Bake what is missing before the atlas goes up.
    std::vector<const FontAtlas::Glyph*> glyphs;
    // The pointers are held across the following Get calls, so this relies on baking one glyph
    // leaving references to the others valid.
    glyphs.reserve(laid.glyphs.size());
    for (const TextLayout::Glyph& lg : laid.glyphs) glyphs.push_back(&font.Get(lg.codepoint, text.bold));
    textures.UploadFont(font);

    // Anti-aliasing width in distance units: one screen pixel of the glyph's distance field.
    const float pixelsPerUnit = std::sqrt(std::abs(glm::determinant(glm::mat2(d.toScreen))));
    const float bakePixelsPerScreenPixel = 1.0f / std::max(1e-3f, scale * pixelsPerUnit);
    const float distancePerBakePixel = (128.0f / FontAtlas::kPadding) / 255.0f;
    // Half a screen pixel's worth of distance. Larger text covers more screen pixels per bake
    // pixel, so the edge narrows; the clamp stops it becoming a hard step or a wide blur.
    const float soft = std::clamp(0.5f * distancePerBakePixel * bakePixelsPerScreenPixel, 0.01f, 0.25f);
    auto emit = [&](Vector2 offset, Color color, float edge) {
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const TextLayout::Glyph& lg = laid.glyphs[i];
            const FontAtlas::Glyph& g = *glyphs[i];
            // Glyphs without width, such as a blank, have nothing to draw.
            if (g.x1 <= g.x0) continue;
            const Vector2 p0{lg.x + g.x0 * scale + offset.x, lg.baseline + g.y0 * scale + offset.y};
            const Vector2 p1{lg.x + g.x1 * scale + offset.x, lg.baseline + g.y1 * scale + offset.y};
            batch.Quad(TextureArea{UiBatch::kGlyphs}, d.toScreen, p0, p1, {g.u0, g.v1}, {g.u1, g.v0}, color, 1, edge, soft);
        }
    };
    const float alpha = d.color.a;
    auto withAlpha = [&](Color c) { return Color(c.r, c.g, c.b, c.a * alpha); };
    // A lower threshold gives a fatter shape, so with an outline the shadow is widened by the same
    // distance and is cast by the outlined letter.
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
