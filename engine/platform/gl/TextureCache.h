#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/platform/gl/Gl.h"
#include "engine/platform/gl/SpriteAtlas.h"

namespace engine {
class FontAtlas;
class Sprite;
}  // namespace engine

namespace engine::gl {

// The renderer's textures: one per sprite, made on first use and kept for the renderer's life, a 1×1
// white texture for untextured quads, the UI's pictures in one atlas, and the font atlas.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint white() const { return white_; }
    GLuint font() const { return font_; }
    // Null gives the white texture.
    GLuint ForSprite(const Sprite* sprite);
    // A UI picture in the shared atlas (null: white), or in its own texture once the atlas is full.
    TextureArea ForUi(const Sprite* sprite);
    // Uploads the atlas again when glyphs were baked since the last upload.
    void UploadFont(const FontAtlas& atlas);

private:
    GLuint white_ = 0, font_ = 0;
    uint64_t fontVersion_ = ~0ull;
    std::unordered_map<uint64_t, GLuint> sprites_;  // by sprite id
    SpriteAtlas atlas_;
};

}  // namespace engine::gl
