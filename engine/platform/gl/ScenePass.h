#pragma once
#include "engine/platform/gl/Gl.h"

#include "engine/core/Math.h"

namespace engine {
struct CameraDrawList;
struct SceneDrawList;
}  // namespace engine

namespace engine::gl {

class MeshCache;
struct ShaderPrograms;

// One camera's meshes: its clear (sky gradient or background colour), the opaque meshes, then the
// transparent ones blended without depth writes. Leaves depth testing on, depth writes off and alpha
// blending on: the state the camera's effects are drawn in.
class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Returns the draw calls made.
    int Draw(const SceneDrawList& scene, const CameraDrawList& view, const Matrix4& viewProjection,
             const ShaderPrograms& programs, MeshCache& meshes);

private:
    // The sky's triangle comes from gl_VertexID alone, but core GL draws only with a vertex array bound.
    GLuint emptyVao_ = 0;
};

}  // namespace engine::gl
