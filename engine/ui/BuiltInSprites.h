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

// Every built-in picture; Sprite::Get and Sprite::BuiltInNames read this, nothing else needs to.
std::span<const BuiltInSprite> BuiltInSprites();

}  // namespace engine
