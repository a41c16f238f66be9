#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class GameObject;
class Mesh;
class Renderer;

// One frame's 3D drawing, prepared on the CPU (headless too) and handed to a backend. Only enabled
// components on active objects appear here.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    std::shared_ptr<const Mesh> meshRef;  // keeps the mesh alive until the frame is drawn
    Matrix4 model{1.0f};
    Color color = Color::White();
    bool lit = true;
    float grid = 0;       // material float "_GridSize": faint floor grid lines every `grid` world units
    float viewDepth = 0;  // along the camera's forward, for sorting transparent draws
    const Renderer* renderer = nullptr;
    Color occludedColor{0, 0, 0, 0};  // the renderer's silhouette where hidden; alpha 0: none
};

// Camera-facing geometry built each frame (lines, trails, particles), in world space.
struct EffectVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};
struct EffectBatch {
    std::string sprite;  // UI sprite name used as the texture; empty = plain colour
    bool additive = false;
    std::vector<EffectVertex> vertices;
    std::vector<uint32_t> indices;
    const GameObject* object = nullptr;
    float viewDepth = 0;
};

// Entries [first, first + count) of a camera's `opaque` or `transparent` draws, made in one instanced call:
// they share a mesh and all their state but the model matrix and colour.
struct MeshRun {
    size_t first = 0, count = 0;
};

// Whether two draws may be made by one call (each its own model matrix and colour).
bool DrawnTogether(const MeshDraw& a, const MeshDraw& b);

struct CameraDrawList {
    const Camera* camera = nullptr;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0};
    int clearFlags = 0;  // CameraClearFlags
    Color background;
    Vector4 viewportRect{0, 0, 1, 1};  // x, y, width, height in fractions of the screen, bottom left first
    std::vector<MeshDraw> opaque;       // by run, each run in registration order
    std::vector<MeshDraw> transparent;  // far to near, save that a draw joins an earlier run it may
                                        // pass because it overlaps nothing drawn in between
    std::vector<EffectBatch> effects;   // far to near; neighbours of one look are merged
    std::vector<MeshRun> opaqueRuns, transparentRuns;
};

struct SceneDrawList {
    std::vector<CameraDrawList> cameras;     // by increasing camera depth; none with an empty rect
    Vector3 lightDirection{0.3f, -1, 0.4f};  // towards which the light shines
    Color lightColor{1, 1, 1, 1};
    Color ambient;
    Color skyTop, skyBottom;
    bool antialiasing = true;
    bool batchDraws = true;  // RenderSettings::batchDraws: the UI's pictures too share one texture
    int culled = 0;  // mesh draws skipped because they were outside the view

    // The calls a backend makes for this list: per camera its sky, each run (twice for a run with a
    // silhouette) and each effect batch.
    int drawCalls() const;
};

// Fills `out` with what the current world's cameras see.
void BuildSceneDrawList(SceneDrawList& out);

}  // namespace engine
