#pragma once
#include "engine/platform/gl/Gl.h"

#include "engine/core/Math.h"

namespace engine {
struct CameraDrawList;
}

namespace engine::gl {

class TextureCache;

// One camera's lines, trails and particles, batch by batch, each with its sprite texture and its blend
// (additive or alpha), streamed through one buffer pair. Draws in the state the scene pass leaves.
class EffectPass {
public:
    EffectPass();
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    // Returns the draw calls made.
    int Draw(const CameraDrawList& view, const Matrix4& viewProjection, GLuint program,
             TextureCache& textures);

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine::gl
