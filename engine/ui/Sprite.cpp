#include "engine/ui/Sprite.h"

#include <map>

#include "engine/ui/BuiltInSprites.h"

namespace engine {
namespace {

uint64_t NextSpriteId() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, Painter painter, Vector4 border)
    : name(std::move(name)),
      width(width),
      height(height),
      border(border),
      painter_(painter),
      id_(NextSpriteId()) {}

const std::vector<uint8_t>& Sprite::pixels() const {
    if (pixels_.empty() && width > 0 && height > 0) {
        pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
        if (painter_) painter_(pixels_, width, height);
    }
    return pixels_;
}

SpritePtr Sprite::Get(std::string_view name) {
    static std::map<std::string, SpritePtr, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (const BuiltInSprite& b : BuiltInSprites()) {
        if (name == b.name) {
            auto sprite = std::make_shared<Sprite>(b.name, b.width, b.height, b.painter, b.border);
            cache.emplace(b.name, sprite);
            return sprite;
        }
    }
    return nullptr;
}

std::vector<std::string> Sprite::BuiltInNames() {
    std::vector<std::string> names;
    for (const BuiltInSprite& b : BuiltInSprites()) names.emplace_back(b.name);
    return names;
}

}  // namespace engine
