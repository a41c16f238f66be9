#pragma once
#include "engine/platform/gl/Gl.h"

#include "engine/platform/FontAtlas.h"
#include "engine/platform/gl/UiBatch.h"

namespace engine {
struct UiDrawList;
}

namespace engine::gl {

class TextureCache;

// The UI over everything: images and texts in draw order, then the screen fade and the haptic pulse ring,
// batched into as few draw calls as textures and clip rectangles allow.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // `pulse`: haptic ring strength, 0..1. `atlas`: the pictures from the shared atlas, otherwise each
    // from its own texture. Returns the draw calls made.
    int Draw(const UiDrawList& ui, float pulse, int width, int height, GLuint program,
             TextureCache& textures, bool atlas);

private:
    void AddOverlays(const UiDrawList& ui, float pulse, float width, float height, const TextureArea& white);

    GLuint vao_ = 0, vbo_ = 0;
    FontAtlas font_;
    UiBatch batch_;
};

}  // namespace engine::gl
