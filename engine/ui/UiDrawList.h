#pragma once
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class Graphic;

// One widget to draw: its local rectangle, the matrix from that rectangle to screen pixels (bottom-left
// origin) and its colour with the enclosing groups' alpha applied. In draw order (back to front).
struct UiDraw {
    const Graphic* graphic = nullptr;
    const GameObject* object = nullptr;
    Rect rect;
    glm::mat3 toScreen{1.0f};
    Color color;
    bool clipped = false;
    Rect clip;  // screen pixels; only with `clipped`
};

struct UiDrawList {
    std::vector<UiDraw> items;
    Color fade{0, 0, 0, 0};  // full-screen overlay drawn over everything (screen fades)
    // The calls a backend makes: one per run of neighbours that share a clip and a picture's texture
    // (text reads the font from a texture of its own), with `onePictureTexture` all pictures in one.
    int drawCalls(bool onePictureTexture) const;
};

// The current world's canvases, laid out for its screen.
void BuildUiDrawList(UiDrawList& out);

}  // namespace engine
