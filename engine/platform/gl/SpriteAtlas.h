#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/platform/gl/Gl.h"

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace engine::gl {

// A part of a texture: where texture coordinates 0..1 of a picture fall in it.
struct TextureArea {
    GLuint texture = 0;
    Vector2 uv0{0, 0}, uv1{1, 1};
    Vector2 Map(Vector2 uv) const { return uv0 + (uv1 - uv0) * uv; }
};

// The UI's pictures packed into one texture, so that a screen of them is one draw call. Each starts on a
// grid of kAlign texels and has its kLevels mipmap levels made here, each inside a border that repeats
// its edge: so it filters as a texture of its own with clamped edges would (a picture drawn smaller than
// 1/16 of its size excepted). Plain white (an image without a picture) is a block of its own.
class SpriteAtlas {
public:
    static constexpr int kWidth = 2048, kHeight = 1024, kAlign = 16, kLevels = 4;

    SpriteAtlas();
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Where the picture is, placed and uploaded on first use; null is white. Nothing for a picture that
    // found the atlas full.
    std::optional<TextureArea> Find(const Sprite* sprite);

private:
    // The texels of a free place of `width` × `height` (border included), on the shelves left to right,
    // bottom to top; nothing when full.
    std::optional<std::pair<int, int>> Reserve(int width, int height);

    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    TextureArea white_;
    std::unordered_map<uint64_t, std::optional<TextureArea>> placed_;  // by sprite id; none: did not fit
};

}  // namespace engine::gl
