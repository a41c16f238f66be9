/*
 * Owns the GL textures the renderer samples and creates or refreshes them on demand. Sprite
 * lookups go to the shared atlas or to a map keyed by sprite id, while the font texture is
 * refilled when the atlas version moves on. Creating or uploading a texture leaves it bound on the
 * active unit, so callers must bind what they draw with afterwards.
 */
#include "engine/platform/gl/TextureCache.h"

#include "engine/platform/FontAtlas.h"
#include "engine/ui/Sprite.h"

namespace engine::gl {

// The filters are set explicitly because GL's default minifying filter expects mipmaps, which
// neither texture has. The font texture gets no storage here; the first UploadFont gives it some.
TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureCache::~TextureCache() {
    for (auto& [id, texture] : sprites_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &font_);
}

// Pixels are read on the first request for an id only. Later calls return the stored texture, even
// if the sprite's pixels have changed under that id since.
GLuint TextureCache::ForSprite(const Sprite* sprite) {
    if (!sprite) return white_;
    auto it = sprites_.find(sprite->id());
    if (it != sprites_.end()) return it->second;
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    sprites_[sprite->id()] = texture;
    return texture;
}

TextureArea TextureCache::ForUi(const Sprite* sprite) {
    if (std::optional<TextureArea> area = atlas_.Find(sprite)) return *area;
    return {ForSprite(sprite)};
}

void TextureCache::UploadFont(const FontAtlas& atlas) {
    if (fontVersion_ == atlas.version()) return;
    fontVersion_ = atlas.version();
    glBindTexture(GL_TEXTURE_2D, font_);
    // Atlas rows are one byte per texel, not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
    // Back to GL's default, because the pixel store setting is global and would carry over to
    // later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace engine::gl
