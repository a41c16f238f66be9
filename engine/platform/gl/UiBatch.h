#pragma once
#include <cstddef>
#include <vector>

#include "engine/platform/gl/Gl.h"
#include "engine/platform/gl/SpriteAtlas.h"

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine::gl {

struct UiVertex {
    float x, y, u, v;        // screen pixels, texture coordinates
    float r, g, b, a;        // tint
    float mode, edge, soft;  // see the UI shader: 0 = RGBA texture, 1 = distance-field glyph
};

// One frame's UI as a single vertex array, cut into runs that share a texture and a clip rectangle, so
// each run is one draw call. Positions go through the draw's canvas-to-screen matrix as they are added.
class UiBatch {
public:
    // The texture of glyph quads: they read the font atlas from a texture unit of its own, so they join
    // whichever run is open.
    static constexpr GLuint kGlyphs = 0;

    struct Run {
        GLuint texture;  // kGlyphs: the run has glyphs only
        size_t first, count;  // vertices
        bool clipped;
        Rect clip;  // screen pixels, when clipped
    };

    void Clear();
    // The clip of the quads and triangles added next.
    void SetClip(bool clipped, const Rect& clip);
    // Texture coordinates are the picture's, 0..1, mapped into `area`.
    void Quad(const TextureArea& area, const glm::mat3& toScreen, Vector2 p0, Vector2 p1, Vector2 uv0,
              Vector2 uv1, Color c, float mode = 0, float edge = 0, float soft = 0);
    void Triangle(const TextureArea& area, const glm::mat3& toScreen, const Vector2 p[3], const Vector2 uv[3],
                  Color c);

    bool empty() const { return vertices_.empty(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    void Begin(GLuint texture);

    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine::gl
