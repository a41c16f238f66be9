/*
 * Keeps a process-wide table of named picture recipes and turns each into one shared Sprite when
 * Get first asks for it. Register only adds a recipe; the bitmap is painted later still, on the
 * first call to pixels().
 */
#include "engine/ui/Sprite.h"

#include <map>

#include "engine/ui/BuiltInSprites.h"

namespace engine {
namespace {

uint64_t NextSpriteId() {
    static uint64_t next = 1;
    return next++;
}

struct Entry {
    int width, height;
    Sprite::Painter painter;
    Vector4 border;
    SpritePtr sprite;  // made on the first Get, so that ids follow the order of first use
};

std::map<std::string, Entry, std::less<>>& Registry() {
    // Built on the first call, so the built-in names are in place before any Register can claim
    // them.
    static std::map<std::string, Entry, std::less<>> registry = [] {
        std::map<std::string, Entry, std::less<>> r;
        for (const BuiltInSprite& b : BuiltInSprites())
            r.emplace(b.name, Entry{b.width, b.height, b.painter, b.border, {}});
        return r;
    }();
    return registry;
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
    // An empty buffer means not painted yet. It is zeroed first, so pixels the painter leaves
    // alone stay transparent.
    if (pixels_.empty() && width > 0 && height > 0) {
        pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
        if (painter_) painter_(pixels_, width, height);
    }
    return pixels_;
}

SpritePtr Sprite::Get(std::string_view name) {
    auto& registry = Registry();
    const auto it = registry.find(name);
    if (it == registry.end()) return nullptr;
    Entry& e = it->second;
    if (!e.sprite) e.sprite = std::make_shared<Sprite>(it->first, e.width, e.height, e.painter, e.border);
    return e.sprite;
}

bool Sprite::Register(std::string name, int width, int height, Painter painter, Vector4 border) {
    if (name.empty() || width < 1 || height < 1 || !painter) return false;
    // emplace leaves an existing entry untouched, so the comparison below tells a harmless repeat
    // from a clash over the name.
    const auto [it, added] = Registry().emplace(std::move(name), Entry{width, height, painter, border, {}});
    const Entry& e = it->second;
    return added || (e.width == width && e.height == height && e.painter == painter && e.border == border);
}

}  // namespace engine
