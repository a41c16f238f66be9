#pragma once
#include <span>

#include "engine/ui/Sprite.h"

namespace engine {

// A picture Sprite::Get knows by name: its bitmap size (pixels), painter and slice border.
struct BuiltInSprite {
    const char* name;
    int width, height;
    Sprite::Painter painter;
    Vector4 border;
};

// The engine's own pictures; Sprite's registry starts with these, nothing else needs to read them.
std::span<const BuiltInSprite> BuiltInSprites();

}  // namespace engine
