#pragma once
#include "engine/platform/gl/Gl.h"

namespace engine {
class FontAtlas;
class Image;
class Text;
struct UiDraw;
}  // namespace engine

namespace engine::gl {

class TextureCache;
class UiBatch;
struct TextureArea;

// An image as quads (simple, nine-sliced or filled) in the draw's rectangle, textured with `texture`.
void AddImage(UiBatch& batch, const UiDraw& d, const Image& image, const TextureArea& texture);

// A label laid out in the draw's rectangle (wrapped and aligned), as glyph quads: shadow, outline, fill.
// Bakes missing glyphs into `font` and uploads the atlas before the quads use it.
void AddText(UiBatch& batch, const UiDraw& d, const Text& text, FontAtlas& font, TextureCache& textures);

}  // namespace engine::gl
