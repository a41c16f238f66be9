#pragma once
#include "engine/platform/gl/Gl.h"

#include <vector>

#include "engine/core/Math.h"

namespace engine {
struct CameraDrawList;
struct MeshDraw;
struct MeshRun;
struct SceneDrawList;
}  // namespace engine

namespace engine::gl {

class MeshCache;
struct ShaderPrograms;

// One camera's meshes: its clear (sky gradient or background colour), the opaque meshes, then the
// transparent ones blended without depth writes, one instanced call per run. Leaves depth testing on,
// depth writes off and alpha blending on: the state the camera's effects are drawn in.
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
    // Fills and uploads the instance buffer: every opaque draw, then every transparent one.
    void UploadInstances(const CameraDrawList& view);
    // Draws `run`, whose instances start at `firstInstance` in the buffer.
    int DrawRun(const std::vector<MeshDraw>& draws, const MeshRun& run, size_t firstInstance, MeshCache& meshes);

    // The sky's triangle comes from gl_VertexID alone, but core GL draws only with a vertex array bound.
    GLuint emptyVao_ = 0;
    GLuint instanceVbo_ = 0;
    std::vector<float> instances_;  // reused frame to frame
};

}  // namespace engine::gl
