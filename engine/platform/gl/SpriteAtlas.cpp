/*
 * Packs sprites into one texture and remembers where each went. Find is the way in: on a sprite's
 * first use it takes a place from Reserve, has Upload write the bordered picture at every mipmap
 * level, and stores the resulting area under the sprite's id. Places are never given back, so the
 * shelf position only moves forward. The constructor creates the storage and claims the first
 * place for plain white.
 */
#include "engine/platform/gl/SpriteAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine::gl {
namespace {

const Vector2 kExtent(SpriteAtlas::kWidth, SpriteAtlas::kHeight);

// Rounds up to a multiple of kAlign: 33 becomes 48, while 32 stays 32.
int Aligned(int texels) { return (texels + SpriteAtlas::kAlign - 1) / SpriteAtlas::kAlign * SpriteAtlas::kAlign; }

// Four bytes per texel, row after row without padding, so `rgba` must hold width * height * 4
// bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The next mipmap level: each texel the mean of the (up to) four below it.
Picture Halved(const Picture& p) {
    // An odd side loses its last texel: a width of 5 becomes 2, made from columns 0 to 3. A side
    // never drops below 1.
    Picture half{std::max(1, p.width / 2), std::max(1, p.height / 2), {}};
    half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters for a side of 1, where the only texel is counted
                        // twice.
                        const int sx = std::min(2 * x + dx, p.width - 1), sy = std::min(2 * y + dy, p.height - 1);
                        sum += p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4 + c];
                    }
                // Adding 2 rounds to the nearest value: a sum of 510 gives 128.
                half.rgba[(static_cast<size_t>(y) * half.width + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
    return half;
}

// The picture inside a border of `border` texels that repeats its edge texels.
Picture Bordered(const Picture& p, int border) {
    Picture out{p.width + 2 * border, p.height + 2 * border, {}};
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x - border, 0, p.width - 1), sy = std::clamp(y - border, 0, p.height - 1);
            std::copy_n(&p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4], 4,
                        &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4]);
        }
    return out;
}

// Uploads the picture and its mipmap levels at texel (x, y) of level 0, each level with its own
// border: so every level clamps at the picture's edge as a texture of its own would.
void Upload(Picture picture, int x, int y) {
    for (int level = 0; level <= SpriteAtlas::kLevels; ++level) {
        // The border halves with the picture: 16, 8, 4, 2, 1. The last level still has one texel,
        // which is why kAlign must be at least 2 to the power kLevels.
        const int border = SpriteAtlas::kAlign >> level;
        const Picture texels = Bordered(picture, border);
        // (x, y) is the picture's own corner, with the border outside it. Being multiples of 16,
        // both halve exactly at every level. The atlas texture must already be bound.
        glTexSubImage2D(GL_TEXTURE_2D, level, (x >> level) - border, (y >> level) - border, texels.width,
                        texels.height, GL_RGBA, GL_UNSIGNED_BYTE, texels.rgba.data());
        picture = Halved(picture);
    }
}

}  // namespace

SpriteAtlas::SpriteAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    for (int level = 0; level <= kLevels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, kWidth >> level, kHeight >> level, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    // Without this limit GL would expect levels below the last one made here and treat the texture
    // as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // White: a block whose middle every mipmap level keeps white.
    constexpr int kWhite = 2 * kAlign;
    // A white square of 32 texels with its border takes 64 × 64. The middle lies 32 texels in from
    // the corner, and using it for both ends of the area makes every texture coordinate map to
    // that one point.
    if (auto at = Reserve(kWhite + 2 * kAlign, kWhite + 2 * kAlign)) {
        Upload({kWhite, kWhite, std::vector<uint8_t>(kWhite * kWhite * 4, 255)}, at->first + kAlign,
               at->second + kAlign);
        const Vector2 middle = (Vector2(at->first, at->second) + (kWhite * 0.5f + kAlign)) / kExtent;
        white_ = {texture_, middle, middle};
    }
}

// Areas returned by Find name this texture, so they must not be drawn with afterwards.
SpriteAtlas::~SpriteAtlas() { glDeleteTextures(1, &texture_); }

std::optional<std::pair<int, int>> SpriteAtlas::Reserve(int width, int height) {
    width = Aligned(width);
    height = Aligned(height);
    // An oversized picture is turned away before the shelves are touched, so it does not end the
    // current row.
    if (width > kWidth || height > kHeight) return std::nullopt;
    // A full row is closed for good, and the next one starts above its tallest picture.
    if (shelfX_ + width > kWidth) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height > kHeight) return std::nullopt;
    const std::pair<int, int> at{shelfX_, shelfY_};
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return at;
}

std::optional<TextureArea> SpriteAtlas::Find(const Sprite* sprite) {
    if (!sprite) return white_;
    // A stored "did not fit" is returned as well, so a failed sprite is not tried again. Pixels
    // are read once per id: later changes under the same id do not reach the atlas.
    if (auto it = placed_.find(sprite->id()); it != placed_.end()) return it->second;
    constexpr int kBorder = kAlign;
    const auto at = Reserve(sprite->width + 2 * kBorder, sprite->height + 2 * kBorder);
    if (!at) return placed_[sprite->id()] = std::nullopt;
    glBindTexture(GL_TEXTURE_2D, texture_);
    Upload({sprite->width, sprite->height, sprite->pixels()}, at->first + kBorder, at->second + kBorder);
    const Vector2 corner = Vector2(at->first + kBorder, at->second + kBorder);
    // The area leaves the border out. A 64 × 64 sprite placed right after white has its corner at
    // (80, 16), so u runs from 80/2048 to 144/2048 and v from 16/1024 to 80/1024.
    return placed_[sprite->id()] =
               TextureArea{texture_, corner / kExtent, (corner + Vector2(sprite->width, sprite->height)) / kExtent};
}

}  // namespace engine::gl
